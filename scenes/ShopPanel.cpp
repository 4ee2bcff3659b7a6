/*
 * Builds the nut shop's widgets: the purse and door that stay in view, and the modal card where
 * boosters are bought with nuts. buildShop lays out the purse and door, then has buildShopPanel
 * make the controller and the hidden card, and last ties the door to that controller. The card
 * carries a rewarded video button, whose payout target is the same nut label the controller holds.
 */
#include "scenes/ShopPanel.h"

#include "ads/RewardedVideoButton.h"
#include "engine/runtime/Engine.h"
#include "ui/Boosters.h"
#include "ui/MarketController.h"
#include "ui/NutCounter.h"
#include "ui/Widgets.h"

namespace lg {

namespace {
// The purse's backing: solid bark, so the map scrolling under it never shows through its count.
constexpr Color kPurseBacking = Color::rgb(86, 57, 33);
}  // namespace

// The caption starts empty and is handed to the RewardedVideoButton component through its pointer.
// The component's nuts target is not set here, so a caller that wants one sets it on the returned
// object, as buildShopPanel does.
GameObject& rewardedVideoButton(Engine& engine, GameObject& parent, Vec2 at) {
    using namespace widgets;
    GameObject& o = button(engine, parent, "ShowRewardBasedVideo", "", at, {720, kMinTouch}, menuSprites(engine).buttonOrange, {});
    panel(engine, o, "NutIcon", {-295, 0}, {66, 66}, Color::white(), nutIcon(engine)).GetComponent<Image>()->raycastTarget = false;
    auto& watch = o.AddComponent<RewardedVideoButton>();
    watch.caption = label(engine, o, "Text", "", {40, 4}, {600, 84}, 38).GetComponent<Label>();
    return o;
}

MarketController& buildShop(Engine& engine, GameObject& ui) {
    using namespace widgets;
    const MenuSprites sprites = menuSprites(engine);
    // The nuts owned, always in view, and the shop's door.
    GameObject& purse = anchored(panel(engine, ui, "Purse", {170, -100}, {280, 120}, kPurseBacking, sprites.round), {0, 1});
    panel(engine, purse, "NutIcon", {-85, 0}, {80, 80}, Color::white(), nutIcon(engine)).GetComponent<Image>()->raycastTarget = false;
    label(engine, purse, "nutCount", "0", {45, 0}, {170, 90}, 56, kHudText).AddComponent<NutCounter>();
    // Made with an empty handler because the controller does not exist yet; onClick is filled in
    // once buildShopPanel has returned it.
    GameObject& door = anchored(button(engine, ui, "ShowMarketPanel", "Shop", {-150, -100}, {240, kMinTouch}, sprites.buttonGreen, {}), {1, 1});
    MarketController& market = buildShopPanel(engine, ui);
    MarketController* m = &market;
    door.GetComponent<Button>()->onClick = [m] { m->ShowMarketPanel(); };
    return market;
}

MarketController& buildShopPanel(Engine& engine, GameObject& ui) {
    using namespace widgets;
    const MenuSprites sprites = menuSprites(engine);
    // The controller sits on an object of its own, not under the panel, so hiding the panel does
    // not deactivate it. The payout hook in registerScenes finds it by this name.
    auto& market = engine.CreateObject("MarketController").AddComponent<MarketController>();
    MarketController* m = &market;

    GameObject& shop = modal(engine, ui, "marketPanel");
    GameObject& card = panel(engine, shop, "Card", {0, 0}, {940, 1300}, Color::white(), sprites.panel);
    label(engine, card, "Title", "Nut shop", {0, 560}, {860, 110}, 72, kTitleInk);
    panel(engine, card, "NutIcon", {-70, 440}, {80, 80}, Color::white(), nutIcon(engine));
    market.nutCountText = label(engine, card, "nutCountText", "0", {50, 440}, {220, 90}, 60, kInk).GetComponent<Label>();
    // These arrays and kBoosterKinds are read with the same index, so their orders must agree, or
    // a row would show one booster's price and buy another.
    Button** buyButtons[4] = {&market.buyQm, &market.buyE1, &market.buyE2, &market.buyE3};
    const char* names[4] = {"buyQm", "buyE1", "buyE2", "buyE3"};
    void (MarketController::*buys[4])() = {&MarketController::buyQM, &MarketController::buyEffect1, &MarketController::buyEffect2,
                                           &MarketController::buyEffect3};
    for (int kind = 0; kind < 4; ++kind) {
        // Rows step down by 165: 290, 125, -40, -205, which leaves -390 for the video button and
        // -555 for Close.
        const float y = 290.f - static_cast<float>(kind) * 165;
        panel(engine, card, std::string("Icon") + names[kind], {-330, y}, {130, 130}, Color::white(), boosterIcon(engine, kind));
        label(engine, card, std::string("Name") + names[kind], kBoosterKinds[kind].name, {-60, y}, {360, 70}, 42, kInk)
            .GetComponent<Label>()
            ->align = TextAlign::Left;
        GameObject& price = label(engine, card, std::string("Price") + names[kind], std::to_string(kBoosterKinds[kind].price),
                                  {130, y}, {70, 70}, 48, kTitleInk);
        price.GetComponent<Label>()->align = TextAlign::Right;
        panel(engine, card, std::string("PriceNut") + names[kind], {195, y}, {56, 56}, Color::white(), nutIcon(engine));
        // Copied into the handler by value, since the handler runs long after this loop and its
        // array are gone.
        auto buy = buys[kind];
        *buyButtons[kind] =
            button(engine, card, names[kind], "Buy", {335, y}, {180, kMinTouch}, sprites.buttonOrange, [m, buy] { (m->*buy)(); })
                .GetComponent<Button>();
    }
    // What a video pays flies up to the shop's count.
    rewardedVideoButton(engine, card, {0, -390}).GetComponent<RewardedVideoButton>()->nuts = &market.nutCountText->gameObject();
    button(engine, card, "CloseMarketPanel", "Close", {0, -555}, {360, kMinTouch}, sprites.buttonBlue, [m] { m->CloseMarketPanel(); });
    market.marketPanel = &shop;
    shop.SetActive(false);
    return market;
}

}  // namespace lg
