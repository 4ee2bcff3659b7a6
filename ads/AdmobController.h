#pragma once
#include "engine/core/Behaviour.h"

namespace lg {

// The ads controller as the level flow sees it: asks for banners and interstitials. Until the
// ad network lands it only counts the requests (the level's rhythm can be checked from them).
class AdmobController : public Behaviour {
public:
    LG_COMPONENT(AdmobController)
    static inline AdmobController* instance = nullptr;
    int bannerRequests = 0;
    int interstitialRequests = 0;

    void Awake() override;
    void OnDestroy() override;
    void RequestBanner();
    void ShowInterstitial();
};

}  // namespace lg
