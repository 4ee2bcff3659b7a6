#include "ads/RewardedVideoButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdmobController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"

namespace lg {

namespace {
bool videoReady() {
    const AdmobController* ads = AdmobController::instance();
    return ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded();
}

bool videoOnScreen() {
    const AdmobController* ads = AdmobController::instance();
    return ads && ads->videoOnScreen();
}

Vec2 centreOf(const GameObject& o) {
    const auto* rt = o.GetComponent<RectTransform>();
    return rt ? rt->canvasRect().center : Vec2{};
}

constexpr double kPopSeconds = 0.25;
constexpr float kRiseWithoutNuts = 260;  // canvas pixels the gain rises where no nut count shows
}  // namespace

void RewardedVideoButton::watch() {
    if (AdmobController::instance()) AdmobController::instance()->ShowRewardBasedVideo();
}

void RewardedVideoButton::Awake() {
    if (auto* button = gameObject().GetComponent<Button>()) button->onClick = [] { watch(); };
}

void RewardedVideoButton::remapReferences(const CloneMap& map) {
    caption = map.remap(caption);
    nuts = map.remap(nuts);
    flyer_ = map.remap(flyer_);
}

void RewardedVideoButton::Update() {
    const bool ready = videoReady();
    if (auto* button = gameObject().GetComponent<Button>()) button->interactable = ready;
    if (caption) caption->text = ready ? "Watch a video: +5 nuts" : "No video right now";

    // What a video paid shows once the video is gone and the player sees the screen again.
    const int stored = engine().prefs().GetInt(keys::NutCount, 0);
    if (nutsSeen_ >= 0 && stored > nutsSeen_ && videoOnScreen()) gain_ += stored - nutsSeen_;
    nutsSeen_ = stored;
    if (gain_ > 0 && !videoOnScreen()) {
        startFlight(gain_);
        gain_ = 0;
    }
    const bool still = reducedMotion(engine().prefs(), engine().application().systemReducesMotion());
    fly(engine().time().deltaTime, still);
}

void RewardedVideoButton::OnDisable() {
    endFlight();
    if (pop_ >= 0 && nuts) nuts->localScale = {1, 1, 1};
    pop_ = -1;
    gain_ = 0;
    nutsSeen_ = -1;
}

void RewardedVideoButton::startFlight(int gain) {
    // The button's own child, made once: it lives and goes with the button.
    if (!flyer_) {
        flyer_ = &engine().CreateObject("NutGain", &gameObject());
        flyer_->AddComponent<RectTransform>(320.f, 120.f);
        auto& text = flyer_->AddComponent<Label>();
        text.fontSize = 80;
        text.color = Color::rgb(196, 98, 12);  // warm, and dark enough on the cream cards
    }
    flyer_->GetComponent<Label>()->text = "+" + std::to_string(gain);
    flyer_->SetActive(true);
    // Offsets from the button's centre, y up.
    const Vec2 button = centreOf(gameObject());
    from_ = {0, 0};
    to_ = nuts ? Vec2{centreOf(*nuts).x - button.x, button.y - centreOf(*nuts).y} : Vec2{0, kRiseWithoutNuts};
    t_ = 0;
    flying_ = true;
    fly(0, reducedMotion(engine().prefs(), engine().application().systemReducesMotion()));
}

void RewardedVideoButton::fly(double dt, bool still) {
    if (pop_ >= 0 && nuts) {
        pop_ += dt;
        const double u = pop_ / kPopSeconds;
        const float k = u >= 1 ? 1.f : 1 + 0.3f * static_cast<float>(std::sin(u * 3.14159265358979));
        nuts->localScale = {k, k, 1};
        if (u >= 1) pop_ = -1;
    }
    if (!flyer_ || !flying_) return;
    t_ += dt;
    const double u = std::clamp(t_ / kFlightSeconds, 0.0, 1.0);
    // With less motion it stands where the nuts are and fades; else it flies there, fading as it lands.
    const float e = still ? 1.f : static_cast<float>(1 - (1 - u) * (1 - u));
    const Vec2 at = from_ + (to_ - from_) * e;
    flyer_->localPosition = {at.x, at.y, 0};
    if (auto* text = flyer_->GetComponent<Label>())
        text->color.a = still ? static_cast<float>(std::min(1.0, 2 * (1 - u)))
                              : static_cast<float>(std::clamp((1 - u) / 0.25, 0.0, 1.0));
    if (u >= 1) {
        endFlight();
        if (nuts && !still) pop_ = 0;
    }
}

void RewardedVideoButton::endFlight() {
    if (flyer_) flyer_->SetActive(false);
    flying_ = false;
}

}  // namespace lg
