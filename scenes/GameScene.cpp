// The game scene: one level's board under the score, moves and star bar, with the word row below.
#include "ads/AdmobController.h"
#include "app/DatabaseController1.h"
#include "app/SFXManager.h"
#include "board/BoardManager.h"
#include "board/BoardSprites.h"
#include "board/GameController.h"
#include "board/ScreenController.h"
#include "board/Tile.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "formats/ScreenFit.h"
#include "level/LevelFlow.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "scenes/Scenes.h"
#include "ui/UIController.h"
#include "ui/Widgets.h"

namespace lg {

namespace {

constexpr Color kHudText = Color::rgb(255, 244, 205);

SpriteRenderer& renderer(GameObject& o, const Sprite* sprite, int sortingOrder) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = sortingOrder;
    return r;
}

// A picture drawn from one character of the font: stars, marks.
const Sprite* glyphSprite(Engine& engine, const char* name, const char* glyph, Color color) {
    if (const Sprite* s = engine.sprites().get(name)) return s;
    Sprite s;
    s.name = name;
    s.width = s.height = 96;
    s.fill = Color{0, 0, 0, 0};
    s.glyph = glyph;
    s.glyphColor = color;
    s.glyphSize = 0.95f;
    return engine.sprites().add(std::move(s));
}

BoardManager& buildBoard(Engine& engine, const BoardSprites& sprites) {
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
    return board;
}

std::pair<GUIManager&, ProgressBarScript&> buildHud(Engine& engine, GameObject& ui) {
    using namespace widgets;
    label(engine, ui, "LevelNumber", "Level " + std::to_string(GameController::levelNumber), {0, 880}, {600, 90}, 64,
          kHudText);

    GameObject& gui = engine.CreateObject("GUIManager");
    auto& manager = gui.AddComponent<GUIManager>();
    label(engine, ui, "ScoreTitle", "Score", {-360, 800}, {300, 60}, 40, Color::rgb(214, 230, 255));
    manager.scoreTxt = label(engine, ui, "scoreTxt", "0", {-360, 730}, {300, 80}, 64, kHudText).GetComponent<Label>();
    label(engine, ui, "MovesTitle", "Moves", {360, 800}, {300, 60}, 40, Color::rgb(214, 230, 255));
    manager.moveCounterTxt = label(engine, ui, "moveCounterTxt", "99", {360, 730}, {300, 80}, 64, kHudText).GetComponent<Label>();

    // The star bar: a track, the fill on "Bar", and three markers whose first child is the lit star.
    panel(engine, ui, "BarTrack", {0, 760}, {420, 44}, Color::rgb(30, 40, 70));
    GameObject& bar = panel(engine, ui, "Bar", {0, 760}, {420, 44}, Color::rgb(110, 200, 90));
    auto* fill = bar.GetComponent<Image>();
    fill->filled = true;
    fill->fillAmount = 0;
    auto& script = bar.AddComponent<ProgressBarScript>();
    const Sprite* dark = glyphSprite(engine, "StarDark", "\u2605", Color::rgb(90, 100, 130));
    const Sprite* lit = glyphSprite(engine, "StarLit", "\u2605", Color::rgb(255, 214, 60));
    const float markerX[3] = {-70, 70, 210};
    for (int k = 0; k < 3; ++k) {
        GameObject& marker = panel(engine, bar, "Star" + std::to_string(k + 1), {markerX[k], 0}, {76, 76}, Color::white(), dark);
        panel(engine, marker, "Lit", {0, 0}, {76, 76}, Color::white(), lit).SetActive(false);
        script.stars[static_cast<std::size_t>(k)] = &marker;
    }
    return {manager, script};
}

// A result panel: title, level, score and best score, with its buttons added by the caller.
GameObject& resultPanel(Engine& engine, GameObject& ui, const std::string& name, const std::string& title,
                        const widgets::MenuSprites& sprites, Label*& level, Label*& score, Label*& best) {
    using namespace widgets;
    GameObject& p = panel(engine, ui, name, {0, 0}, {940, 1080}, Color::white(), sprites.panel);
    label(engine, p, "Title", title, {0, 430}, {860, 110}, 72, Color::rgb(120, 70, 30));
    label(engine, p, "LevelTitle", "Level", {-200, 300}, {300, 60}, 40, Color::rgb(140, 110, 80));
    level = label(engine, p, "Level", "", {-200, 240}, {300, 80}, 64, Color::rgb(70, 48, 30)).GetComponent<Label>();
    label(engine, p, "ScoreTitle", "Score", {200, 300}, {300, 60}, 40, Color::rgb(140, 110, 80));
    score = label(engine, p, "Score", "", {200, 240}, {300, 80}, 64, Color::rgb(70, 48, 30)).GetComponent<Label>();
    best = label(engine, p, "BestScore", "", {0, 150}, {860, 60}, 40, Color::rgb(70, 48, 30)).GetComponent<Label>();
    p.SetActive(false);
    return p;
}

void buildResultPanels(Engine& engine, GameObject& ui, UIController& c, const widgets::MenuSprites& sprites) {
    using namespace widgets;
    UIController* hub = &c;
    const Sprite* dark = glyphSprite(engine, "StarDark", "\u2605", Color::rgb(90, 100, 130));
    const Sprite* lit = glyphSprite(engine, "StarLit", "\u2605", Color::rgb(255, 214, 60));

    c.LevelCompleted = &panel(engine, ui, "LevelCompleted", {0, 80}, {1000, 220}, Color::rgb(60, 150, 80));
    label(engine, *c.LevelCompleted, "Text", "Level complete!", {0, 0}, {960, 200}, 88);
    c.LevelCompleted->SetActive(false);
    c.LevelFailed = &panel(engine, ui, "LevelFailed", {0, 80}, {1000, 220}, Color::rgb(170, 60, 50));
    label(engine, *c.LevelFailed, "Text", "Out of moves", {0, 0}, {960, 200}, 88);
    c.LevelFailed->SetActive(false);

    c.menuCompletePanel = &resultPanel(engine, ui, "menuCompletePanel", "Well done!", sprites, c.menuCompleteLevel,
                                       c.menuCompleteScore, c.menuCompleteBestScore);
    GameObject* starsOn[3] = {nullptr, nullptr, nullptr};
    for (int k = 0; k < 3; ++k) {
        GameObject& slot = panel(engine, *c.menuCompletePanel, "StarSlot" + std::to_string(k + 1), {(k - 1) * 200.f, -20},
                                 {170, 170}, Color::white(), dark);
        starsOn[k] = &panel(engine, slot, "completeStar" + std::to_string(k + 1), {0, 0}, {170, 170}, Color::white(), lit);
    }
    c.completeStar1 = starsOn[0];
    c.completeStar2 = starsOn[1];
    c.completeStar3 = starsOn[2];
    button(engine, *c.menuCompletePanel, "NextMenuCompletePanel", "Next", {0, -360}, {480, 150}, sprites.buttonGreen,
           [hub] { hub->NextMenuCompletePanel(); });

    c.menuFailedPanel = &resultPanel(engine, ui, "menuFailedPanel", "Level failed", sprites, c.menuFailedLevel,
                                     c.menuFailedScore, c.menuFailedBestScore);
    const Sprite* check = glyphSprite(engine, "CheckMark", "\u2714", Color::rgb(60, 160, 70));
    const Sprite* cross = glyphSprite(engine, "CrossMark", "\u2718", Color::rgb(200, 60, 50));
    Label** descriptions[2] = {&c.menuFailedTargetDesc1, &c.menuFailedTargetDesc2};
    GameObject** checks[2] = {&c.targetCheck1, &c.targetCheck2};
    GameObject** unchecks[2] = {&c.targetUnCheck1, &c.targetUnCheck2};
    for (int i = 0; i < 2; ++i) {
        const float y = 20.f - static_cast<float>(i) * 110;
        *descriptions[i] = label(engine, *c.menuFailedPanel, "menuFailedTargetDesc" + std::to_string(i + 1), "", {60, y},
                                 {700, 90}, 40, Color::rgb(70, 48, 30)).GetComponent<Label>();
        *checks[i] = &panel(engine, *c.menuFailedPanel, "targetCheck" + std::to_string(i + 1), {-350, y}, {80, 80},
                            Color::white(), check);
        *unchecks[i] = &panel(engine, *c.menuFailedPanel, "targetUnCheck" + std::to_string(i + 1), {-350, y}, {80, 80},
                              Color::white(), cross);
        (*unchecks[i])->SetActive(false);
    }
    button(engine, *c.menuFailedPanel, "PlayAgain", "Again", {-210, -360}, {380, 150}, sprites.buttonGreen,
           [hub] { hub->PlayAgain(); });
    button(engine, *c.menuFailedPanel, "BackToMap", "Map", {210, -360}, {380, 150}, sprites.buttonOrange,
           [hub] { hub->BackToMap(); });
}

void buildFaultPanel(Engine& engine, GameObject& ui, UIController& controller, const widgets::MenuSprites& sprites) {
    using namespace widgets;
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
    using namespace widgets;
    // Tablets' size; ScreenController gives tall phones theirs.
    GameObject& cameraObject = camera(engine, screenfit::kTabletCameraSize, Color::rgb(58, 72, 110));
    cameraObject.AddComponent<ScreenController>().camera = cameraObject.GetComponent<Camera>();
    gameManager(engine);
    engine.CreateObject("DatabaseController").AddComponent<DatabaseController1>();
    auto& gameController = engine.CreateObject("GameController").AddComponent<GameController>();

    const BoardSprites sprites = boardSprites(engine);
    BoardManager& board = buildBoard(engine, sprites);

    GameObject& ui = canvas(engine);
    auto [gui, bar] = buildHud(engine, ui);
    auto& controller = engine.CreateObject("UIController").AddComponent<UIController>();
    controller.text = label(engine, ui, "text", "", {0, 640}, {900, 70}, 40, Color::rgb(190, 205, 240)).GetComponent<Label>();
    controller.targetDescription =
        label(engine, ui, "targetDescription", "", {0, 570}, {1000, 60}, 36, Color::rgb(255, 230, 160)).GetComponent<Label>();
    controller.targetLetterText =
        label(engine, ui, "targetLetterText", "", {420, 640}, {200, 70}, 48, kHudText).GetComponent<Label>();
    controller.targetWordCountText =
        label(engine, ui, "targetWordCountText", "", {420, 640}, {200, 70}, 48, kHudText).GetComponent<Label>();
    const MenuSprites menus = menuSprites(engine);
    buildResultPanels(engine, ui, controller, menus);
    buildFaultPanel(engine, ui, controller, menus);

    // One audio source per sound effect, in the order of the clips.
    GameObject& sound = engine.CreateObject("SFXManager");
    for (int i = 0; i < kClipCount; ++i) sound.AddComponent<AudioSource>().clip = clipName(static_cast<Clip>(i));
    sound.AddComponent<SFXManager>();
    engine.CreateObject("AdmobController").AddComponent<AdmobController>();

    engine.CreateObject("LevelFlow").AddComponent<LevelFlow>().connect(board, gameController, gui, bar, controller);
}

}  // namespace lg
