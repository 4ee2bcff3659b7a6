#include "ads/RewardedVideoButton.h"

#include "ads/AdmobController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

namespace lg {

namespace {
bool videoReady() {
    const AdmobController* ads = AdmobController::instance();
    return ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded();
}
}  // namespace

void RewardedVideoButton::watch() {
    if (AdmobController::instance()) AdmobController::instance()->ShowRewardBasedVideo();
}

void RewardedVideoButton::Awake() {
    if (auto* button = gameObject().GetComponent<Button>()) button->onClick = [] { watch(); };
}

void RewardedVideoButton::Update() {
    const bool ready = videoReady();
    if (auto* button = gameObject().GetComponent<Button>()) button->interactable = ready;
    if (caption) caption->text = ready ? "Watch a video: +5 nuts" : "No video right now";
}

}  // namespace lg
