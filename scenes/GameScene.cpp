// The game scene: one level's board under the score, moves and star bar, with the word row below.
#include "app/DatabaseController1.h"
#include "board/BoardManager.h"
#include "board/BoardSprites.h"
#include "board/GameController.h"
#include "board/ScreenController.h"
#include "board/Tile.h"
#include "engine/render/SpriteRenderer.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "ui/UIController.h"

namespace lg {

namespace {

constexpr Color kHudText = Color::rgb(255, 244, 205);

SpriteRenderer& renderer(GameObject& o, const Sprite* sprite, int sortingOrder) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = sortingOrder;
    return r;
}

const Sprite* starSprite(Engine& engine, const char* name, Color color) {
    if (const Sprite* s = engine.sprites().get(name)) return s;
    Sprite s;
    s.name = name;
    s.width = s.height = 96;
    s.fill = Color{0, 0, 0, 0};
    s.glyph = "\u2605";
    s.glyphColor = color;
    s.glyphSize = 0.95f;
    return engine.sprites().add(std::move(s));
}

void buildBoard(Engine& engine, const BoardSprites& sprites) {
    GameObject& boardObject = engine.CreateObject("BoardManager");
    auto& board = boardObject.AddComponent<BoardManager>();
    board.characters = sprites.characters;
    board.squares = sprites.squares;

    GameObject& square = engine.CreateTemplate("SquareTemplate");
    renderer(square, sprites.squares[0], 0);
    board.square = &square;

    GameObject& tileTemplate = engine.CreateTemplate("TileTemplate");
    renderer(tileTemplate, sprites.characters[0], 2);
    tileTemplate.AddComponent<BoxCollider>().size = {kLetterSize, kLetterSize};
    auto& tile = tileTemplate.AddComponent<Tile>();
    GameObject& letter = engine.CreateObject("Letter", &tileTemplate);
    renderer(letter, sprites.characters[0], 3);
    // The highlight hangs under the letter image: the tile's own second child is its power effect.
    GameObject& highlight = engine.CreateObject("Highlight", &letter);
    renderer(highlight, sprites.highlight, 4);
    highlight.SetActive(false);
    tile.characterEffects[0] = &highlight;
    for (int power = 1; power <= 3; ++power) {
        GameObject& effect = engine.CreateTemplate("Effect" + std::to_string(power));
        renderer(effect, sprites.effects[power], 5);
        auto& animation = effect.AddComponent<EffectAnimation>();
        animation.setEnabled(false);  // switched on when placed on a tile
        animation.spinDegreesPerSecond = power == 1 ? 40.f : 0.f;
        tile.characterEffects[static_cast<std::size_t>(power)] = &effect;
    }
    board.tile = &tileTemplate;

    GameObject& choosen = engine.CreateTemplate("ChoosenTemplate");
    renderer(choosen, sprites.characters[0], 6);
    choosen.localScale = {0.75f, 0.75f, 1};
    board.choosen = &choosen;
}

void buildHud(Engine& engine, GameObject& ui) {
    using namespace scenekit;
    label(engine, ui, "LevelNumber", "Level " + std::to_string(GameController::levelNumber), {0, 880}, {600, 90}, 64,
          kHudText);

    GameObject& gui = engine.CreateObject("GUIManager");
    auto& manager = gui.AddComponent<GUIManager>();
    label(engine, ui, "ScoreTitle", "Score", {-360, 800}, {300, 60}, 40, Color::rgb(214, 230, 255));
    manager.scoreTxt = label(engine, ui, "scoreTxt", "0", {-360, 730}, {300, 80}, 64, kHudText).GetComponent<Label>();
    label(engine, ui, "MovesTitle", "Moves", {360, 800}, {300, 60}, 40, Color::rgb(214, 230, 255));
    manager.moveCounterTxt = label(engine, ui, "moveCounterTxt", "0", {360, 730}, {300, 80}, 64, kHudText).GetComponent<Label>();

    // The star bar: a track, the fill on "Bar", and three markers whose first child is the lit star.
    panel(engine, ui, "BarTrack", {0, 760}, {420, 44}, Color::rgb(30, 40, 70));
    GameObject& bar = panel(engine, ui, "Bar", {0, 760}, {420, 44}, Color::rgb(255, 196, 60));
    auto* fill = bar.GetComponent<Image>();
    fill->filled = true;
    fill->fillAmount = 0;
    auto& script = bar.AddComponent<ProgressBarScript>();
    const Sprite* dark = starSprite(engine, "StarDark", Color::rgb(90, 100, 130));
    const Sprite* lit = starSprite(engine, "StarLit", Color::rgb(255, 214, 60));
    const float markerX[3] = {-70, 70, 210};
    for (int k = 0; k < 3; ++k) {
        GameObject& marker = panel(engine, bar, "Star" + std::to_string(k + 1), {markerX[k], 0}, {76, 76}, Color::white(), dark);
        panel(engine, marker, "Lit", {0, 0}, {76, 76}, Color::white(), lit).SetActive(false);
        script.stars[static_cast<std::size_t>(k)] = &marker;
    }
}

void buildFaultPanel(Engine& engine, GameObject& ui, UIController& controller, const scenekit::MenuSprites& sprites) {
    using namespace scenekit;
    GameObject& faultPanel = panel(engine, ui, "levelFaultPanel", {0, 0}, {960, 900}, Color::white(), sprites.panel);
    controller.levelFaultTitle =
        label(engine, faultPanel, "Title", "", {0, 330}, {880, 100}, 54, Color::rgb(120, 40, 30)).GetComponent<Label>();
    controller.levelFaultDetails =
        label(engine, faultPanel, "Details", "", {0, 30}, {860, 460}, 34, Color::rgb(70, 48, 30)).GetComponent<Label>();
    UIController* hub = &controller;
    button(engine, faultPanel, "BackToMap", "To the map", {0, -320}, {560, 150}, sprites.buttonOrange,
           [hub] { hub->BackToMap(); });
    faultPanel.SetActive(false);
    controller.levelFaultPanel = &faultPanel;
}

}  // namespace

void buildGameScene(Engine& engine) {
    using namespace scenekit;
    GameObject& cameraObject = camera(engine, 8.0f, Color::rgb(58, 72, 110));
    cameraObject.AddComponent<ScreenController>().camera = cameraObject.GetComponent<Camera>();
    gameManager(engine);
    engine.CreateObject("DatabaseController").AddComponent<DatabaseController1>();
    engine.CreateObject("GameController").AddComponent<GameController>();

    const BoardSprites sprites = boardSprites(engine);
    buildBoard(engine, sprites);

    GameObject& ui = canvas(engine);
    buildHud(engine, ui);
    auto& controller = engine.CreateObject("UIController").AddComponent<UIController>();
    controller.text = label(engine, ui, "text", "", {0, 640}, {900, 70}, 40, Color::rgb(190, 205, 240)).GetComponent<Label>();
    buildFaultPanel(engine, ui, controller, menuSprites(engine));
}

}  // namespace lg
