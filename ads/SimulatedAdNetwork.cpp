/*
 * Hands out simulated banners, interstitials and one lasting rewarded video, which share a core
 * holding the clock, the settings and the queue of due work. Banners and interstitials are listed
 * here by weak pointer, so the lists keep no ad alive. Asking for an ad also makes the screens,
 * once, and the destructor detaches them again. Settings can come from text, through a parser that
 * takes the whole of it or nothing.
 */
#include "ads/SimulatedAdNetwork.h"

#include <cmath>
#include <random>
#include <sstream>

#include "ads/AdScreens.h"
#include "ads/SimulatedAds.h"
#include "engine/runtime/Engine.h"

namespace lg::ads {

// ---- settings ----

std::optional<SimulatedAdSettings> parseAdSettings(const std::string& text, SimulatedAdSettings base, std::string& error) {
    // Fields change a copy, so a bad one leaves the caller's settings as they were. Empty text
    // gives the base back, and a key given twice keeps its last value.
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ',');) {
        const auto eq = field.find('=');
        const std::string key = field.substr(0, eq);
        double value = 0;
        std::size_t used = 0;
        try {
            if (eq == std::string::npos) throw std::invalid_argument("no value");
            value = std::stod(field.substr(eq + 1), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The number must fill the whole value: in "fill=0.5x" stod uses 3 of the 4 characters, so
        // the field is refused. stod also reads "nan" and "inf", hence the finite test.
        if (eq == std::string::npos || used == 0 || used != field.size() - eq - 1 || !std::isfinite(value)) {
            error = "'" + field + "' is not KEY=NUMBER";
            return std::nullopt;
        }
        if (key == "fill" && value >= 0 && value <= 1) base.fillRate = value;
        else if (key == "latency" && value >= 0 && value <= 3600) base.latency = value;
        else if (key == "video" && value > 0 && value <= 3600) base.videoSeconds = value;
        else if (key == "cap" && value >= 0 && value <= 86400) base.interstitialCap = value;
        else {
            // A known key gets here only when its value failed the range test, as video=0 does.
            error = key == "fill" || key == "latency" || key == "video" || key == "cap"
                        ? "'" + field + "' is out of range (fill 0 to 1, latency 0 to 3600, video above 0 to 3600, cap 0 to 86400)"
                        : "unknown setting '" + key + "' (fill, latency, video, cap)";
            return std::nullopt;
        }
    }
    return base;
}

// ---- the network ----

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, SimulatedAdSettings settings)
    : engine_(engine), core_(std::make_shared<Core>(settings)), video_(std::make_shared<Video>(core_)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The engine may be gone already (its objects then let go of the network themselves).
    if (screens_) screens_->detach();
    if (AdNetwork::current() == this) AdNetwork::install(nullptr);
    // Callers may still hold these ads; once destroyed, a load that finishes later raises no event
    // on them.
    for (auto& b : banners_)
        if (auto banner = b.lock()) banner->Destroy();
    for (auto& i : interstitials_)
        if (auto interstitial = i.lock()) interstitial->Destroy();
    core_.reset();  // the last reference stops the network's thread (ads still held keep theirs)
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string&, AdSize, AdPosition) {
    auto banner = std::make_shared<Banner>(core_);
    // Banners nobody holds leave the list here, while bannersMade_ goes on counting them.
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(banner);
    ++bannersMade_;
    screens();
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string&) {
    auto interstitial = std::make_shared<Interstitial>(core_);
    std::erase_if(interstitials_, [](const auto& i) { return i.expired(); });
    interstitials_.push_back(interstitial);
    screens();
    return interstitial;
}

std::shared_ptr<RewardBasedVideoAd> SimulatedAdNetwork::RewardBasedVideo() {
    screens();
    return video_;
}

SimulatedAdSettings SimulatedAdNetwork::settings() const { return core_->read(); }

// A load already asked for keeps the latency and fill rate it read at its start.
void SimulatedAdNetwork::setSettings(const SimulatedAdSettings& settings) { core_->write(settings); }

void SimulatedAdNetwork::advance(double seconds) { core_->advance(seconds); }

void SimulatedAdNetwork::settle() { core_->settle(); }

int SimulatedAdNetwork::bannerHeight(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    // A 1080 by 1920 screen has a ratio of 0.5625 and counts as a phone: 1080 / 411 * 50 rounds to
    // 131 pixels. At 1536 by 2048 the ratio is 0.75, a tablet with 2 pixels per dp, so 180.
    const bool tablet = static_cast<double>(screenWidth) / screenHeight > 0.7;
    const double pixelsPerDp = screenWidth / (tablet ? 768.0 : 411.0);
    return static_cast<int>(std::lround((tablet ? 90 : 50) * pixelsPerDp));
}

SimulatedAdNetwork::Status SimulatedAdNetwork::status() const {
    Status s;
    for (const auto& b : banners_)
        if (auto banner = b.lock()) {
            s.bannerShown = s.bannerShown || banner->visible();
            s.bannersLive += banner->live() ? 1 : 0;
        }
    s.bannersMade = bannersMade_;
    // Read from the application, so it is the strip in force now rather than a fresh
    // bannerHeight() result.
    s.bannerHeight = s.bannerShown ? engine_.application().bottomStrip() : 0;
    for (const auto& i : interstitials_)
        if (auto interstitial = i.lock()) {
            s.interstitialLoaded = s.interstitialLoaded || interstitial->IsLoaded();
            s.interstitialShowing = s.interstitialShowing || interstitial->showing();
            s.interstitialsShown += interstitial->shows();
        }
    s.videoLoaded = video_->IsLoaded();
    s.videoShowing = video_->showing();
    s.videoSecondsLeft = video_->secondsLeft();
    return s;
}

AdScreens& SimulatedAdNetwork::screens() {
    if (!screens_) screens_ = &AdScreens::create(engine_, *this);
    return *screens_;
}

}  // namespace lg::ads
