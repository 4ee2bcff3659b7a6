// The start menu: the title over a word of letter tiles, the pulsing play button, the tutorial,
// the player's stats, the about page and the two store links.
#include "app/DatabaseController1.h"
#include "app/GameManager.h"
#include "app/TutorialController.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapLayout.h"
#include "scenes/Scenes.h"
#include "scenes/Scenery.h"
#include "ui/AboutPanel.h"
#include "ui/DailyPanel.h"
#include "ui/StatsPanel.h"
#include "ui/Widgets.h"

namespace lg {

namespace {

constexpr int kTutorialPages = 5;

// The tutorial pages the build made from the game's own screens; a missing one is logged and
// left out, so the panel still opens and closes. One still on its way is shown once it comes.
std::vector<const Sprite*> tutorialPages(Engine& engine) {
    std::vector<const Sprite*> pages;
    for (int page = 1; page <= kTutorialPages; ++page) {
        const std::string path = "Tutorial/" + std::to_string(page);
        const std::string name = "TutorialPage" + std::to_string(page);
        const Sprite* sprite = engine.sprites().get(name);
        if (!sprite) sprite = engine.sprites().load(engine.resources(), path, name);
        if (!sprite) {
            engine.log().error("Tutorial page " + path + ".png: not found in " + engine.resources().dataDir().string());
            continue;
        }
        pages.push_back(sprite);
    }
    return pages;
}

void buildTutorialPanel(Engine& engine, GameObject& ui, TutorialController& tutorial) {
    using namespace widgets;
    const MenuSprites sprites = menuSprites(engine);
    TutorialController* t = &tutorial;
    GameObject& panelObject = modal(engine, ui, "infoPanel");
    GameObject& card = panel(engine, panelObject, "Card", {0, 0}, {980, 1500}, Color::white(), sprites.panel);
    label(engine, card, "Title", "How to play", {0, 660}, {900, 100}, 64, kTitleInk);
    // Under the page: what shows while a page still on its way (a web page's later download) comes.
    label(engine, card, "PageComing", "Loading the page\u2026", {0, 20}, {800, 100}, 44, kInkSoft);
    GameObject& page = panel(engine, card, "tutorialImage", {0, 20}, {900, 1125}, Color::white());
    auto* image = page.GetComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    tutorial.tutorialImage = image;
    tutorial.left = iconButton(engine, card, "left", "\u25C0", {-330, -640}, {170, kMinTouch}, sprites.buttonBlue,
                               [t] { t->leftButton(); })
                        .GetComponent<Button>();
    tutorial.right = iconButton(engine, card, "right", "\u25B6", {330, -640}, {170, kMinTouch}, sprites.buttonBlue,
                                [t] { t->rightButton(); })
                         .GetComponent<Button>();
    button(engine, card, "CloseTutorialPanel", "Close", {0, -640}, {320, kMinTouch}, sprites.buttonOrange,
           [t] { t->CloseTutorialPanel(); });
    tutorial.infoPanel = &panelObject;
    panelObject.SetActive(false);
}

}  // namespace

void buildMenuScene(Engine& engine) {
    using namespace widgets;
    const MenuSprites sprites = menuSprites(engine);
    camera(engine, 9.6f, Color::rgb(46, 110, 86));
    gameManager(engine);
    adsController(engine);
    engine.CreateObject("DatabaseController").AddComponent<DatabaseController1>();
    scenery::leaves(engine, 9.6f);

    // The title word in tiles, slightly tilted like letters on a table.
    GameObject& word = engine.CreateObject("TitleTiles");
    word.localPosition = {0, 1.6f, 0};
    const std::string letters = "LETTER";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        GameObject& tile = engine.CreateObject(std::string("Tile") + letters[i], &word);
        tile.localPosition = {(static_cast<float>(i) - 2.5f) * 1.32f, (i % 2 == 0) ? 0.12f : -0.12f, 0};
        tile.localScale = {1.25f, 1.25f, 1};
        tile.localRotation = (i % 2 == 0) ? 4.f : -4.f;
        tile.AddComponent<SpriteRenderer>().sprite = letterTile(engine, letters[i]);
    }

    GameObject& ui = canvas(engine);
    label(engine, ui, "Title", "Lettergrove", {0, 600}, {1000, 180}, 132, kHudText);
    label(engine, ui, "Tagline", "Spell words from the letters on the board", {0, 460}, {1000, 80}, 40,
          Color::rgb(214, 238, 214));
    GameObject& events = engine.CreateObject("GUIEvents");
    auto& gui = events.AddComponent<GUIEvents>();
    GameObject& play = button(engine, ui, "Play", "Play", {0, -300}, {620, 180}, sprites.buttonOrange, [&gui] { gui.Play(); });
    // A gentle pulse, from 1 down to 0.92 (the first step at or below 0.925) and back: at its
    // smallest Play is still the menu's largest button and far above a fingertip's 48 dp.
    play.AddComponent<GUISizePingPong>().minScale = {0.925f, 0.925f, 0.925f};
    DailyPanel& daily = addDailyButton(engine, ui, {0, -80});

    auto& tutorial = engine.CreateObject("TutorialController").AddComponent<TutorialController>();
    tutorial.tutorials = tutorialPages(engine);
    tutorial.storePageUrl = LG_STORE_PAGE_URL;
    tutorial.makerPageUrl = LG_MAKER_PAGE_URL;
    TutorialController* t = &tutorial;
    button(engine, ui, "ShowTutorialPanel", "How to play", {0, -515}, {560, kMinTouch}, sprites.buttonGreen,
           [t] { t->ShowTutorialPanel(); });
    auto& stats = engine.CreateObject("StatsPanel").AddComponent<StatsPanel>();
    stats.countLevels = [&engine] { return levelsOnTheMap(engine); };
    auto& about = engine.CreateObject("AboutPanel").AddComponent<AboutPanel>();
    StatsPanel* st = &stats;
    AboutPanel* ab = &about;
    GameObject& statsButton = button(engine, ui, "ShowStatsPanel", "Stats", {-170, -684}, {320, kMinTouch}, sprites.buttonGreen,
                                     [st] { st->show(); });
    GameObject& aboutButton = button(engine, ui, "ShowAboutPanel", "About", {170, -684}, {320, kMinTouch}, sprites.buttonGreen,
                                     [ab] { ab->show(); });
    GameObject& rate = button(engine, ui, "rateGame", "Rate us", {-170, -853}, {320, kMinTouch}, sprites.buttonBlue, [t] { t->rateGame(); });
    GameObject& more = button(engine, ui, "openOtherGames", "More games", {170, -853}, {320, kMinTouch}, sprites.buttonBlue,
                              [t] { t->openOtherGames(); });
    for (GameObject* link : {&rate, &more, &statsButton, &aboutButton}) link->FindChild("Text")->GetComponent<Label>()->fontSize = 42;
    buildTutorialPanel(engine, ui, tutorial);
    buildStatsPanel(engine, ui, stats);
    buildAboutPanel(engine, ui, about);
    buildDailyPanel(engine, ui, daily);
}

}  // namespace lg
