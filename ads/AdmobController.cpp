#include "ads/AdmobController.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace lg {

void AdmobController::Awake() {
    if (instance && instance != this) {
        // The first controller stays for the whole run; later copies step aside.
        gameObject().SetActive(false);
        engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void AdmobController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdmobController::RequestBanner() {
    ++bannerRequests;
    engine().log().info("Ads: banner requested");
}

void AdmobController::ShowInterstitial() {
    ++interstitialRequests;
    engine().log().info("Ads: interstitial requested");
}

}  // namespace lg
