/*
 * Sells boosters for nuts. Opening the shop reads the nut count from the store, shows it and
 * decides which buy buttons can be pressed; a purchase updates both again with what is left. The
 * four public buy methods only pick an index into kBoosterKinds, and buy() does the work for them.
 * Closing passes control to onClose, if one was set.
 */
#include "ui/MarketController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "formats/PlayerStats.h"
#include "ui/Boosters.h"

namespace lg {

void MarketController::ShowMarketPanel() {
    if (!marketPanel || marketPanel->activeSelf()) return;
    marketPanel->SetActive(true);
    const int n = engine().prefs().GetInt(keys::NutCount, 0);
    if (nutCountText) nutCountText->text = std::to_string(n);
    if (n > 0) {
        setBuyButtonsInteractable(n);
    } else {
        for (Button* b : {buyQm, buyE1, buyE2, buyE3})
            if (b) b->interactable = false;
    }
}

void MarketController::CloseMarketPanel() {
    if (marketPanel) marketPanel->SetActive(false);
    // Emptied before it is called, so it runs once, and a callback that sets onClose anew does not
    // have it wiped afterwards.
    if (auto then = std::exchange(onClose, nullptr)) then();
}

void MarketController::setBuyButtonsInteractable(int n) {
    Button* const buttons[4] = {buyQm, buyE1, buyE2, buyE3};
    for (int kind = 0; kind < 4; ++kind)
        if (buttons[kind]) buttons[kind]->interactable = n >= kBoosterKinds[kind].price;
}

void MarketController::buy(int kind) {
    Store& prefs = engine().prefs();
    int n = prefs.GetInt(keys::NutCount, 0);
    const BoosterKind& booster = kBoosterKinds[kind];
    // The count comes fresh from the store, not from the label. With 50 nuts and a price of 30, 20
    // remain and a second press buys nothing.
    if (n >= booster.price) {
        // The booster and its price are one change: a game stopped in between never takes the
        // nuts without giving the booster, nor the other way round.
        prefs.transaction([&] {
            prefs.SetInt(booster.countKey, saturatingAdd(prefs.GetInt(booster.countKey, 0), 1));
            prefs.SetInt(keys::NutCount, n - booster.price);
            recordNutsSpent(prefs, booster.price);
        });
        if (nutCountText) nutCountText->text = std::to_string(n - booster.price);
        n -= booster.price;
    }
    setBuyButtonsInteractable(n);
}

void MarketController::buyQM() { buy(0); }
void MarketController::buyEffect1() { buy(1); }
void MarketController::buyEffect2() { buy(2); }
void MarketController::buyEffect3() { buy(3); }

}  // namespace lg
