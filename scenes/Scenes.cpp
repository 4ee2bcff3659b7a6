#include "scenes/Scenes.h"

#include "ads/AdmobController.h"
#include "app/DatabaseController1.h"
#include "app/GameManager.h"
#include "board/GameController.h"
#include "map/LevelsMap.h"
#include "ui/MarketController.h"
#include "app/SaveWatcher.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "ui/WaitNote.h"
#include "ui/Widgets.h"

namespace lg {

void registerScenes(SceneFlow& scenes) {
    // The map and the board meet here: the map hands the chosen level to the game and loads it
    // at once, without a fade (the level's start panel answers the first tap); the board's
    // development shortcut records levels on the map.
    LevelsMap::levelNumberSink() = [](int number) { GameController::levelNumber() = number; };
    LevelsMap::sceneLoader() = [](Engine& engine, const std::string& scene) {
        // The back key pressed during the walk is already leaving the map: the arrival starts nothing.
        if (const GameManager* manager = GameManager::instance();
            manager && (manager->isReturning || (manager->faderObj && manager->faderObj->activeSelf())))
            return;
        engine.scenes().LoadScene(scene);
    };
    GameController::levelCompleter() = [](Engine& engine, int level, int stars) { LevelsMap::CompleteLevel(engine, level, stars); };
    // A rewarded video's payout shows on the shop's nut label, when the shop is in the scene.
    AdmobController::shopNutLabel() = [](Engine& engine, int nuts) {
        GameObject* shop = engine.Find("MarketController");
        auto* market = shop ? shop->GetComponent<MarketController>() : nullptr;
        if (!market) return;
        if (market->nutCountText) market->nutCountText->text = std::to_string(nuts);
        market->setBuyButtonsInteractable(nuts);  // what the new nuts can buy
    };
    scenes.add("Menu", buildMenuScene);
    scenes.add("MapMenu", buildMapMenuScene);
    scenes.add("Game", buildGameScene);
    // A level needs its words: the word lists and the dictionary, which a web page fetches and
    // builds after the menu shows. A level asked for before they are there starts once they
    // are, the player told how far they have come.
    scenes.setReadiness("Game", [](Engine& engine) -> std::optional<std::string> {
        const DataArrivals* arrivals = engine.resources().arrivals();
        const double files = arrivals ? arrivals->playDataShare() : 1;
        const DatabaseController1* dictionary = DatabaseController1::service(engine);
        const double words = dictionary ? dictionary->readyShare() : 1;
        if (files >= 1 && words >= 1) return std::nullopt;
        const int percent = static_cast<int>(100 * (files + words) / 2);
        return "Getting the words ready\u2026 " + std::to_string(percent) + "%";
    });
    scenes.onWaiting([](Engine& engine, const std::string& what) {
        if (what.empty()) WaitNote::hide(engine);
        else WaitNote::show(engine, what);
    });
}

GameObject& adsController(Engine& engine) {
    GameObject& o = engine.CreateObject("AdmobController");
    o.AddComponent<AdmobController>();
    return o;
}

GameObject& gameManager(Engine& engine) {
    GameObject& o = engine.CreateObject("GameManager");
    // The background music: one tune, looped, that plays on across every scene change.
    auto& music = o.AddComponent<AudioSource>();
    music.clip = "Music";
    music.loop = true;
    music.playOnEnable = true;
    auto& manager = o.AddComponent<GameManager>();
    o.AddComponent<SaveWatcher>();
    // The fader: a black sheet over everything, clear until a faded change darkens it. While it
    // shows it takes every touch, so nothing is pressed during a change.
    GameObject& fader = widgets::canvas(engine, "faderObj", 200);
    fader.SetParent(&o, false);
    GameObject& image = widgets::panel(engine, fader, "faderImg", {0, 0}, {0, 0}, Color{0, 0, 0, 0});
    image.GetComponent<RectTransform>()->stretch = true;
    manager.faderObj = &fader;
    manager.faderImg = image.GetComponent<Image>();
    fader.SetActive(false);
    return o;
}

}  // namespace lg
