#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/Canvas.h"

namespace lg {

// The nut shop on "MarketController": boosters for nuts.
class MarketController : public Behaviour {
public:
    LG_COMPONENT(MarketController)

    GameObject* marketPanel = nullptr;
    Label* nutCountText = nullptr;
    Button* buyQm = nullptr;
    Button* buyE1 = nullptr;
    Button* buyE2 = nullptr;
    Button* buyE3 = nullptr;
    // Run once when the shop next closes (the panel it was opened from opens again).
    std::function<void()> onClose;

    void ShowMarketPanel();
    void CloseMarketPanel();
    // Each buy button pressable exactly when the nuts cover its price.
    void setBuyButtonsInteractable(int nutCount);
    void buyQM();
    void buyEffect1();
    void buyEffect2();
    void buyEffect3();

private:
    void buy(int kind);
};

}  // namespace lg
