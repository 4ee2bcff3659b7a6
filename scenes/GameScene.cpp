// The game scene: one level's board under the score, moves, star bar and target display, with
// the word row below; the level start panel, the booster panel, the pause panel and the result
// panels over it.
#include <cctype>

#include "app/DatabaseController1.h"
#include "app/Definitions.h"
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
#include "level/FirstWordGuide.h"
#include "level/LevelFlow.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "progress/ProgressState.h"
#include "scenes/Scenery.h"
#include "scenes/Scenes.h"
#include "scenes/ShopPanel.h"
#include "ui/TargetMoment.h"
#include "ui/Boosters.h"
#include "ui/UIController.h"
#include "ui/Widgets.h"
#include "ui/WordFeedback.h"
#include "ui/WordPanels.h"
#include "ui/WordRowTouch.h"

namespace lg {

namespace {

using namespace widgets;

constexpr Color kHudCaption = Color::rgb(214, 230, 255);
constexpr Vec2 kTop{0.5f, 1};  // the middle of the screen's top edge: the HUD hangs from it

// A drawn shape the scene needs, made the first time a game builds the scene and kept by its name
// in the sprite library after that.
const Sprite* shapeSprite(Engine& engine, Sprite shape) {
    // The name is the only key: a shape asked for under a name already made returns the first one,
    // whatever its other fields say. Two different looks therefore need two names.
    if (const Sprite* made = engine.sprites().get(shape.name)) return made;
    return engine.sprites().add(std::move(shape));
}

// Fills a BoardManager with its templates. The number given to spriteRenderer rises with the
// layer: square 0, tile 2, letter 3, highlight and its lit letter 4, power effect 5, power sign 6.
// A new piece has to fit into that sequence to show at the right depth.
BoardManager& buildBoard(Engine& engine, const BoardSprites& sprites) {
    GameObject& boardObject = engine.CreateObject("BoardManager");
    auto& board = boardObject.AddComponent<BoardManager>();
    board.characters = sprites.characters;
    board.squares = sprites.squares;

    GameObject& square = engine.CreateTemplate("SquareTemplate");
    spriteRenderer(square, sprites.squares[0], 0);
    board.square = &square;

    GameObject& tileTemplate = engine.CreateTemplate("TileTemplate");
    spriteRenderer(tileTemplate, sprites.characters[0], 2);
    // The collider sits on the tile itself, not on the letter under it, and covers a square of
    // kLetterSize.
    tileTemplate.AddComponent<BoxCollider>().size = {kLetterSize, kLetterSize};
    auto& tile = tileTemplate.AddComponent<Tile>();
    // Made before anything else under the tile, so the letter is its first child. Another object
    // put directly under the tile here would take the second place, which belongs to the power
    // effect.
    GameObject& letter = engine.CreateObject("Letter", &tileTemplate);
    spriteRenderer(letter, sprites.characters[0], 3);
    // The highlight hangs under the letter image (the tile's own second child is its power
    // effect): a picked tile is lifted, its shadow cast down to the right, the letter lit above.
    GameObject& highlight = engine.CreateObject("Highlight", &letter);
    highlight.localPosition = {0.05f, -0.07f, 0};
    highlight.localScale = {PickedLook::kLift, PickedLook::kLift, 1};
    spriteRenderer(highlight, sprites.highlight, 4);
    highlight.AddComponent<PickedLook>();
    GameObject& lit = engine.CreateObject("Lit", &highlight);
    // Undoes the highlight's shift and lifts the letter a little. The parent's scale multiplies
    // this offset by kLift, so the divisions cancel: x is 0.05 - 0.05 = 0 and y is -0.07 + 0.11 =
    // 0.04 above the plain letter. The size is not undone, so the lit letter is also kLift times
    // as large.
    lit.localPosition = {-0.05f / PickedLook::kLift, (0.07f + 0.04f) / PickedLook::kLift, 0};
    spriteRenderer(lit, sprites.characters[0], 4).color = PickedLook::kWarmLight;
    highlight.SetActive(false);
    // Slot 0 is the highlight, and the loop below stores each power at the slot of its own number.
    // A kind numbered 0 would overwrite the highlight.
    tile.characterEffects[0] = &highlight;
    for (const PowerKind& kind : kPowers) {
        // One number picks the glow, the sign and the tile's slot alike, so a new entry in kPowers
        // needs a place in all three arrays.
        const auto power = static_cast<std::size_t>(kind.number);
        GameObject& effect = engine.CreateTemplate("Effect" + std::to_string(kind.number));
        spriteRenderer(effect, sprites.effects[power], 5);
        auto& animation = effect.AddComponent<EffectAnimation>();
        animation.setEnabled(false);  // switched on when placed on a tile
        // The power's sign in the tile's top right corner, over the glow (the effect is scaled
        // up on its tile: its child is scaled back to world size).
        constexpr float scale = 1 / kEffectScale;
        GameObject& sign = engine.CreateObject("Symbol", &effect);
        // The offset is shrunk by the same factor as the sign, because the effect's scale enlarges
        // both. If kEffectScale were 2, the offset would be halved here and doubled again on the
        // tile, ending at kSymbolOffset.
        sign.localPosition = {kSymbolOffset * scale, kSymbolOffset * scale, 0};
        sign.localScale = {scale, scale, 1};
        spriteRenderer(sign, sprites.symbols[power], 6);
        tile.characterEffects[power] = &effect;
    }
    board.tile = &tileTemplate;

    GameObject& choosen = engine.CreateTemplate("ChoosenTemplate");
    spriteRenderer(choosen, sprites.characters[0], 6);
    choosen.localScale = {0.75f, 0.75f, 1};
    board.choosen = &choosen;
    return board;
}

// Score, moves and the star bar, hanging from the top of the screen.
std::pair<GUIManager&, ProgressBarScript&> buildHud(Engine& engine, GameObject& ui) {
    // Offsets in this function count from the top edge, so a more negative y lies further down:
    // the title's centre is 80 below the edge. The title text is read once, while building, so the
    // level must already be open.
    anchored(label(engine, ui, "LevelNumber", GameController::playing().title(engine.application().monthFirst()),
                   {0, -80}, {600, 90}, 64,
                   kHudText),
             kTop);

    GameObject& gui = engine.CreateObject("GUIManager");
    auto& manager = gui.AddComponent<GUIManager>();
    anchored(label(engine, ui, "ScoreTitle", "Score", {-380, -180}, {260, 60}, 40, kHudCaption), kTop);
    manager.scoreTxt = anchored(label(engine, ui, "scoreTxt", "0", {-380, -245}, {260, 80}, 64, kHudText), kTop).GetComponent<Label>();
    anchored(label(engine, ui, "MovesTitle", "Moves", {380, -180}, {260, 60}, 40, kHudCaption), kTop);
    manager.moveCounterTxt =
        anchored(label(engine, ui, "moveCounterTxt", "99", {380, -245}, {260, 80}, 64, kHudText), kTop).GetComponent<Label>();

    // The star bar: a track, the fill on "Bar", and three markers whose first child is the lit star.
    anchored(panel(engine, ui, "BarTrack", {0, -200}, {420, 44}, Color::rgb(30, 40, 70)), kTop);
    // The fill has the same place and size as the track and is made after it, so it covers the
    // track exactly as far as fillAmount reaches. It starts at 0, an empty bar.
    GameObject& bar = anchored(panel(engine, ui, "Bar", {0, -200}, {420, 44}, Color::rgb(110, 200, 90)), kTop);
    auto* fill = bar.GetComponent<Image>();
    fill->filled = true;
    fill->fillAmount = 0;
    auto& script = bar.AddComponent<ProgressBarScript>();
    // The bar is 420 wide around its centre, from -210 to 210, so the markers stand at one third,
    // two thirds and the full end: (-70 + 210) / 420 = 1/3, (70 + 210) / 420 = 2/3, and 210 is the
    // right edge.
    const float markerX[3] = {-70, 70, 210};
    for (int k = 0; k < 3; ++k) {
        GameObject& marker = panel(engine, bar, "Star" + std::to_string(k + 1), {markerX[k], 0}, {76, 76}, Color::white(), darkStar(engine));
        panel(engine, marker, "Lit", {0, 0}, {76, 76}, Color::white(), litStar(engine)).SetActive(false);
        // The script is given the dark marker, not the lit star. The lit star is reached as the
        // marker's first child, so nothing may be added to a marker ahead of "Lit".
        script.stars[static_cast<std::size_t>(k)] = &marker;
    }
    return {manager, script};
}

// What the level asks for, during play: the score, or the letter or the words still to collect.
void buildTargetDisplay(Engine& engine, GameObject& ui, UIController& c) {
    // Holds three alternative readouts on the same spot, x = 90: a plain text, a letter with its
    // count, and a word count with its type. All three start switched off, since showing two at
    // once would print them over each other.
    GameObject& display = anchored(panel(engine, ui, "TargetDisplay", {0, -320}, {560, 96}, Color{0, 0, 0, 0.25f},
                                         menuSprites(engine).round),
                                   kTop);
    display.GetComponent<Image>()->raycastTarget = false;
    label(engine, display, "TargetCaption", "Target", {-170, 0}, {200, 70}, 40, kHudCaption);
    c.gameTargetText = label(engine, display, "gameTargetText", "", {90, 0}, {320, 80}, 56, kHudText).GetComponent<Label>();
    // A panel with alpha 0 serves as an invisible group: switching it off hides the picture and
    // the text under it in one step. The word panel below works the same way.
    GameObject& letterPanel = panel(engine, display, "targetLevelPanel", {90, 0}, {320, 90}, Color{0, 0, 0, 0});
    GameObject& letterImage = panel(engine, letterPanel, "targetLetterImage", {-60, 0}, {78, 78}, Color::white());
    c.targetLetterImage = letterImage.GetComponent<Image>();
    c.targetLetterText = label(engine, letterPanel, "targetLetterText", "", {50, 0}, {140, 80}, 56, kHudText).GetComponent<Label>();
    letterPanel.SetActive(false);
    c.targetLevelPanel = &letterPanel;
    GameObject& wordPanel = panel(engine, display, "targetWordPanel", {90, 0}, {320, 90}, Color{0, 0, 0, 0});
    c.targetWordCountText = label(engine, wordPanel, "targetWordCountText", "", {-60, 0}, {120, 80}, 56, kHudText).GetComponent<Label>();
    label(engine, wordPanel, "Times", "\u00D7", {0, 0}, {40, 80}, 44, kHudCaption);
    c.targetWordTypeText = label(engine, wordPanel, "targetWordTypeText", "", {70, 0}, {140, 80}, 56, kHudText).GetComponent<Label>();
    wordPanel.SetActive(false);
    c.targetWordPanel = &wordPanel;
    c.gameTargetText->gameObject().SetActive(false);
    // These are images too, even the fully transparent ones, so without this they could catch
    // touches although there is nothing to press.
    for (GameObject* o : {&letterPanel, &wordPanel, &letterImage}) o->GetComponent<Image>()->raycastTarget = false;
    // Its moment when the target is met: a tick at its right end.
    GameObject& tick = panel(engine, display, "targetTick", {232, 0}, {70, 70}, Color::white(),
                             glyphSprite(engine, "CheckMark", "\u2714", Color::rgb(60, 160, 70)));
    tick.GetComponent<Image>()->raycastTarget = false;
    // Hidden until the target is met; TargetMoment below holds the pointer to it.
    tick.SetActive(false);
    display.AddComponent<TargetMoment>().tick = &tick;
    // Sits right under the target display with no gap: the display is 96 high and centred 320
    // down, so it ends at 368, and this line, 56 high and centred at 396, begins at 396 - 28 =
    // 368. Changing either height means moving the other.
    c.text = anchored(label(engine, ui, "text", "", {0, -396}, {960, 56}, 40, Color::rgb(190, 205, 240)), kTop).GetComponent<Label>();
}

// The pause button at the top left and the booster button, with the boosters owned, at the top right.
void buildHudButtons(Engine& engine, GameObject& ui, UIController& c) {
    const MenuSprites sprites = menuSprites(engine);
    // The callbacks run long after this function has returned, so they keep a copy of the
    // controller's address. The controller must live at least as long as its buttons. The panel
    // builders below use the same pattern.
    UIController* hub = &c;
    anchored(iconButton(engine, ui, "ShowMenuPausePanel", "\u275A\u275A", {90, -90}, {kMinTouch, kMinTouch}, sprites.round,
                        [hub] { hub->ShowMenuPausePanel(); }),
             {0, 1});
    GameObject& boosters = anchored(iconButton(engine, ui, "ShowEffectPanel", "\u26A1", {-90, -90}, {kMinTouch, kMinTouch}, sprites.round,
                                               [hub] { hub->ShowEffectPanel(); }),
                                    {1, 1});
    // Hangs over the lower right of the booster button as its child, so it moves with the button.
    // It takes no touch itself, which keeps the count from covering part of the button's touch
    // area.
    GameObject& badge = panel(engine, boosters, "Badge", {52, -52}, {68, 68}, Color::white(), sprites.badge);
    badge.GetComponent<Image>()->raycastTarget = false;
    c.boosterCountText = label(engine, badge, "boosterCountText", "0", {0, 2}, {68, 68}, 36).GetComponent<Label>();
}

// What answers a word on the word row: a canvas standing in the world there, with the reason or
// the praise and the points; the beams' and bursts' shapes.
WordFeedback& buildFeedback(Engine& engine, GUIManager& gui) {
    GameObject& row = engine.CreateObject("WordFeedback");
    row.localPosition = {0, screenfit::kWordRowY, 0};
    auto& canvasOfRow = row.AddComponent<Canvas>();
    // In world space the row stays at the board's word row instead of following the screen's edges
    // as the HUD does.
    canvasOfRow.worldSpace = true;
    canvasOfRow.sortingOrder = 5;
    row.AddComponent<RectTransform>(800.f, 200.f);
    auto& feedback = row.AddComponent<WordFeedback>();
    feedback.line = label(engine, row, "feedbackLine", "", {0, 0}, {780, 70}, 40, kHudText).GetComponent<Label>();
    feedback.points = label(engine, row, "feedbackPoints", "", {0, 0}, {400, 60}, 44, Color::rgb(255, 220, 90)).GetComponent<Label>();
    // Read once, here. buildHud has to have set scoreTxt before this runs, or the feedback keeps a
    // null target even if the label appears later.
    feedback.scoreTarget = gui.scoreTxt ? &gui.scoreTxt->gameObject() : nullptr;
    feedback.glow = shapeSprite(engine, {.name = "FeedbackGlow", .width = 64, .height = 64, .fill = Color::white(), .cornerRadius = 0.3f});
    // Only the outline is visible: the fill has alpha 0, and a corner radius of 0.5 rounds the
    // square into a circle.
    feedback.ring = shapeSprite(engine, {.name = "FeedbackRing",
                                         .width = 96,
                                         .height = 96,
                                         .fill = Color{1, 1, 1, 0},
                                         .cornerRadius = 0.5f,
                                         .outline = Color::rgb(255, 226, 110),
                                         .outlineWidth = 8});
    return feedback;
}

// The first word's guide: a hand over the board (it takes no touch) and its line of text.
FirstWordGuide& buildGuide(Engine& engine, GameObject& ui, BoardManager& board, GUIManager& gui) {
    // The guide gets everything it works with through its fields: the board, the score manager,
    // the hand, the ring and the text line. The hand and the ring are world objects, while the
    // line belongs to the screen canvas. None of the three is switched off here.
    auto& guide = engine.CreateObject("FirstWordGuide").AddComponent<FirstWordGuide>();
    guide.board = &board;
    guide.gui = &gui;
    // A pointing hand on a light disc, so it reads over the tiles and the background alike.
    const Sprite* handSprite = shapeSprite(engine, {.name = "HintHand",
                                                    .width = 120,
                                                    .height = 120,
                                                    .pixelsPerUnit = 120 / 0.78f,
                                                    .fill = Color{1, 0.97f, 0.9f, 0.95f},
                                                    .cornerRadius = 0.5f,
                                                    .outline = Color::rgb(240, 140, 40),
                                                    .outlineWidth = 8,
                                                    .glyph = "\u261D",
                                                    .glyphColor = Color::rgb(150, 70, 20),
                                                    .glyphSize = 0.78f});
    // The same sum as for the hand gives a ring 0.98 units wide. Its fill is transparent, so the
    // letter inside stays readable.
    const Sprite* ringSprite = shapeSprite(engine, {.name = "HintRing",
                                                    .width = 120,
                                                    .height = 120,
                                                    .pixelsPerUnit = 120 / 0.98f,
                                                    .fill = Color{1, 1, 1, 0},
                                                    .cornerRadius = 0.22f,
                                                    .outline = Color::rgb(255, 150, 40),
                                                    .outlineWidth = 10});
    GameObject& hand = engine.CreateObject("hintHand");
    // Layer 11 keeps the hand above the ring at 10, and both above the tile's own layers, which
    // end at 6.
    spriteRenderer(hand, handSprite, 11);
    guide.hand = &hand;
    GameObject& ring = engine.CreateObject("hintRing");
    spriteRenderer(ring, ringSprite, 10);
    guide.ring = &ring;
    // Anchored to the middle of the bottom edge, so here a positive y counts upwards: the panel's
    // centre is 200 above the edge.
    GameObject& line = anchored(panel(engine, ui, "hintPanel", {0, 200}, {1000, 120}, Color{0, 0, 0, 0.4f}, menuSprites(engine).round),
                                {0.5f, 0});
    line.GetComponent<Image>()->raycastTarget = false;
    label(engine, line, "hintText", FirstWordGuide::kText, {0, 2}, {940, 110}, 38, kHudText);
    guide.line = &line;
    return guide;
}

// Three star slots, each with its lit star as a child.
std::array<GameObject*, 3> starRow(Engine& engine, GameObject& parent, const std::string& prefix, float y, float size) {
    // The middle star is at x = 0 and the others 1.15 sizes to each side: for size 150 that is
    // -172.5, 0 and 172.5, leaving 22.5 between stars. The array holds the lit stars, not the
    // slots, and they are returned switched on; a caller that wants them dark switches them off.
    std::array<GameObject*, 3> lit{};
    for (int k = 0; k < 3; ++k) {
        GameObject& slot = panel(engine, parent, prefix + "Slot" + std::to_string(k + 1), {(k - 1) * size * 1.15f, y},
                                 {size, size}, Color::white(), darkStar(engine));
        lit[static_cast<std::size_t>(k)] =
            &panel(engine, slot, prefix + std::to_string(k + 1), {0, 0}, {size, size}, Color::white(), litStar(engine));
    }
    return lit;
}

// The controller keeps the modal backdrop, not the card, because switching the backdrop off takes
// the card and everything on it along. The other panels that open over the game follow the same
// rule.
void buildStartPanel(Engine& engine, GameObject& ui, UIController& c) {
    const MenuSprites sprites = menuSprites(engine);
    UIController* hub = &c;
    c.menuPlayPanel = &modal(engine, ui, "menuPlayPanel");
    GameObject& card = panel(engine, *c.menuPlayPanel, "Card", {0, 0}, {920, 1180}, Color::white(), sprites.panel);
    label(engine, card, "LevelTitle", "Level", {0, 480}, {400, 70}, 48, kInkSoft);
    c.playLevelText = label(engine, card, "playLevelText", "", {0, 390}, {400, 120}, 110, kTitleInk).GetComponent<Label>();
    const auto lit = starRow(engine, card, "playStar", 220, 150);
    c.playStar1 = lit[0];
    c.playStar2 = lit[1];
    c.playStar3 = lit[2];
    // Only the lit stars go dark; the slots behind them stay, so an unearned star still shows its
    // outline place.
    for (GameObject* star : lit) star->SetActive(false);
    label(engine, card, "TargetsTitle", "Targets", {0, 70}, {800, 70}, 48, kInkSoft);
    c.playTargetDescription1 =
        label(engine, card, "playTargetDescription1", "", {0, -30}, {820, 110}, 44, kInk).GetComponent<Label>();
    c.playTargetDescription2 =
        label(engine, card, "playTargetDescription2", "", {0, -130}, {820, 70}, 44, kInk).GetComponent<Label>();
    button(engine, card, "PlayMenuPlayPanel", "Play", {0, -400}, {520, 160}, sprites.buttonGreen, [hub] { hub->PlayMenuPlayPanel(); });
    // Set in the card's top right corner, its centre 85 from both edges: 460 - 375 across and 590
    // - 505 up. A new card size needs these numbers changed as well.
    iconButton(engine, card, "CloseMenuPlayPanel", "\u2715", {375, 505}, {kMinTouch, kMinTouch}, sprites.round,
               [hub] { hub->CloseMenuPlayPanel(); });
    c.menuPlayPanel->SetActive(false);
}

// Builds one row for each booster kind: icon, name, count and a Use button. The loop is driven by
// parallel arrays, and the controller's fields are filled through pointers to them.
void buildBoosterPanel(Engine& engine, GameObject& ui, UIController& c) {
    const MenuSprites sprites = menuSprites(engine);
    UIController* hub = &c;
    c.effectPanel = &modal(engine, ui, "effectPanel");
    GameObject& card = panel(engine, *c.effectPanel, "Card", {0, 0}, {920, 1320}, Color::white(), sprites.panel);
    label(engine, card, "Title", "Boosters", {0, 560}, {800, 100}, 68, kTitleInk);
    label(engine, card, "Hint", "Each puts a power or a ? on the board", {0, 468}, {900, 80}, 38, kInkSoft);
    // These five arrays share one index with boosterIcon and kBoosterKinds: 0 is the question
    // mark, 1 to 3 the effects. A different order in just one of them would make a row show one
    // booster and use up another.
    Label** counts[4] = {&c.questionCountText, &c.effect1CountText, &c.effect2CountText, &c.effect3CountText};
    Button** buttons[4] = {&c.questionButton, &c.effect1Button, &c.effect2Button, &c.effect3Button};
    const char* names[4] = {"questionButton", "effect1Button", "effect2Button", "effect3Button"};
    const char* countNames[4] = {"questionCountText", "effect1CountText", "effect2CountText", "effect3CountText"};
    void (UIController::*uses[4])() = {&UIController::decreaseQuestionCount, &UIController::decreaseEffect1Count,
                                       &UIController::decreaseEffect2Count, &UIController::decreaseEffect3Count};
    for (int kind = 0; kind < 4; ++kind) {
        // Rows go down in steps of 175: 320, 145, -30 and -205. The offer at -370 and the Close
        // button at -545 follow below, so a fifth row would run into the offer.
        const float y = 320.f - static_cast<float>(kind) * 175;
        panel(engine, card, std::string("Icon") + std::to_string(kind), {-330, y}, {130, 130}, Color::white(), boosterIcon(engine, kind));
        label(engine, card, std::string("Name") + std::to_string(kind), kBoosterKinds[kind].name, {-60, y}, {340, 70}, 42, kInk)
            .GetComponent<Label>()
            ->align = TextAlign::Left;
        *counts[kind] = label(engine, card, countNames[kind], "0", {160, y}, {100, 80}, 52, kTitleInk).GetComponent<Label>();
        // Copied out of the local array, since the button's callback is called after the array is
        // gone.
        auto use = uses[kind];
        *buttons[kind] =
            button(engine, card, names[kind], "Use", {325, y}, {190, kMinTouch}, sprites.buttonOrange, [hub, use] { (hub->*use)(); })
                .GetComponent<Button>();
    }
    // With none owned, the way to get some.
    GameObject& offer = panel(engine, card, "boosterOffer", {0, -370}, {820, kMinTouch}, Color{0, 0, 0, 0});
    offer.GetComponent<Image>()->raycastTarget = false;
    label(engine, offer, "Text", "None yet?", {-200, 0}, {380, 80}, 44, kInk);
    button(engine, offer, "ShopFromEffectPanel", "Get some", {190, 0}, {360, kMinTouch}, sprites.buttonGreen,
           [hub] { hub->ShopFromEffectPanel(); });
    c.boosterOffer = &offer;
    c.effectPanelClose = button(engine, card, "CloseEffectPanel", "Close", {0, -545}, {360, kMinTouch}, sprites.buttonBlue,
                                [hub] { hub->CloseEffectPanel(); })
                             .GetComponent<Button>();
    c.effectPanel->SetActive(false);
}

// A switch: a round button showing its icon, whose first child is the off mark drawn over it.
Button* soundSwitch(Engine& engine, GameObject& parent, const std::string& name, const std::string& caption, const std::string& glyph,
                    Vec2 at, std::function<void()> onClick) {
    // The glyph is part of the sprite's name because shapeSprite finds shapes by name alone. With
    // one shared name, all switches would show the icon of the first one made.
    const Sprite* face = shapeSprite(engine, {.name = "Switch" + glyph,
                                              .width = 160,
                                              .height = 160,
                                              .fill = Color::rgb(70, 140, 220),
                                              .cornerRadius = 0.5f,
                                              .outline = Color::rgb(35, 80, 150),
                                              .outlineWidth = 7,
                                              .glyph = glyph,
                                              .glyphColor = Color::white(),
                                              .glyphSize = 0.6f});
    // The button's own text is empty, as the icon is already drawn into its face.
    GameObject& b = button(engine, parent, name, "", at, {170, 170}, face, std::move(onClick));
    // Has to be made before the caption so that it comes first among the switch's children, where
    // the off mark is looked for.
    GameObject& off = panel(engine, b, "Off", {0, 0}, {170, 170}, Color::white(),
                            glyphSprite(engine, "OffMark", "\u2298", Color::rgb(220, 50, 40)));
    off.GetComponent<Image>()->raycastTarget = false;
    label(engine, b, "Caption", caption, {0, -125}, {260, 60}, 40, kInk);
    return b.GetComponent<Button>();
}

// Three actions one above the other and a row of four switches. The switches are 220 apart and 170
// wide, so 50 stays free between them, and the outer ones end at 330 + 85 = 415, inside the card's
// half width of 450.
void buildPausePanel(Engine& engine, GameObject& ui, UIController& c) {
    const MenuSprites sprites = menuSprites(engine);
    UIController* hub = &c;
    c.menuPausePanel = &modal(engine, ui, "menuPausePanel");
    GameObject& card = panel(engine, *c.menuPausePanel, "Card", {0, 0}, {900, 1100}, Color::white(), sprites.panel);
    label(engine, card, "Title", "Paused", {0, 440}, {800, 110}, 76, kTitleInk);
    button(engine, card, "ContinueMenuPausePanel", "Continue", {0, 240}, {560, 160}, sprites.buttonGreen,
           [hub] { hub->ContinueMenuPausePanel(); });
    button(engine, card, "LoadGameAgain", "Play again", {0, 60}, {560, 160}, sprites.buttonOrange, [hub] { hub->LoadGameAgain(); });
    button(engine, card, "MapMenuPausePanel", "To the map", {0, -120}, {560, 160}, sprites.buttonOrange,
           [hub] { hub->MapMenuPausePanel(); });
    c.soundButton = soundSwitch(engine, card, "soundButton", "Sound", "\u266A", {-330, -330}, [hub] { hub->soundStatus(); });
    c.musicButton = soundSwitch(engine, card, "musicButton", "Music", "\u266B", {-110, -330}, [hub] { hub->MusicStatus(); });
    c.vibrationButton =
        soundSwitch(engine, card, "vibrationButton", "Vibration", "\u224B", {110, -330}, [hub] { hub->vibrationStatus(); });
    // Motion off: shakes, flights and bursts become fades.
    c.motionButton = soundSwitch(engine, card, "motionButton", "Motion", "\u21BB", {330, -330}, [hub] { hub->motionStatus(); });
    c.menuPausePanel->SetActive(false);
}

// A result panel: title, level, score and best score, with its buttons added by the caller.
GameObject& resultPanel(Engine& engine, GameObject& ui, const std::string& name, const std::string& title, Label*& level,
                        Label*& score, Label*& best) {
    // Returns the card, so that the caller's buttons land on it, and not the backdrop, which the
    // caller gets through parent(). The three labels are handed back through the reference
    // parameters, straight into the controller's fields.
    GameObject& backdrop = modal(engine, ui, name);
    GameObject& p = panel(engine, backdrop, "Card", {0, 0}, {940, 1120}, Color::white(), menuSprites(engine).panel);
    label(engine, p, "Title", title, {0, 450}, {860, 110}, 72, kTitleInk);
    label(engine, p, "LevelTitle", "Level", {-200, 335}, {300, 60}, 40, kInkSoft);
    level = label(engine, p, "Level", "", {-200, 275}, {300, 80}, 64, kInk).GetComponent<Label>();
    label(engine, p, "ScoreTitle", "Score", {200, 335}, {300, 60}, 40, kInkSoft);
    score = label(engine, p, "Score", "", {200, 275}, {300, 80}, 64, kInk).GetComponent<Label>();
    best = label(engine, p, "BestScore", "", {0, 195}, {860, 60}, 40, kInk).GetComponent<Label>();
    backdrop.SetActive(false);
    return p;
}

// A word's card from the dictionary's definitions.
WordCardText wordCardText(Engine& engine, const std::string& word) {
    // The look-up uses the word exactly as it came in; only the copy shown on the card is put in
    // capitals.
    const WordCard card = Definitions::of(engine).lookUp(word);
    std::string shown = word;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold. Letters are changed byte by byte.
    for (char& ch : shown) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return {shown, card.formLine(), card.partOfSpeech, card.glossLine()};
}

// Makes two things for each outcome: a short banner (LevelCompleted, LevelFailed) and the full
// result panel with its buttons. All four start hidden, and both panels share the same Words
// callback.
void buildResultPanels(Engine& engine, GameObject& ui, UIController& c, WordPanels& words) {
    const MenuSprites sprites = menuSprites(engine);
    UIController* hub = &c;
    WordPanels* list = &words;
    // The words are fetched at the moment of the press, not while building, when the level has not
    // been played yet. Only the address of the WordPanels is kept.
    const auto showWords = [list] { list->showWords(progressState().words); };
    c.LevelCompleted = &panel(engine, ui, "LevelCompleted", {0, 80}, {1000, 220}, Color::rgb(60, 150, 80));
    label(engine, *c.LevelCompleted, "Text", "Level complete!", {0, 0}, {960, 200}, 88);
    c.LevelCompleted->SetActive(false);
    c.LevelFailed = &panel(engine, ui, "LevelFailed", {0, 80}, {1000, 220}, Color::rgb(170, 60, 50));
    label(engine, *c.LevelFailed, "Text", "Out of moves", {0, 0}, {960, 200}, 88);
    c.LevelFailed->SetActive(false);

    GameObject& won = resultPanel(engine, ui, "menuCompletePanel", "Well done!", c.menuCompleteLevel, c.menuCompleteScore,
                                  c.menuCompleteBestScore);
    // The card's parent is the backdrop; storing the card instead would leave the backdrop on the
    // screen when the panel is hidden or shown.
    c.menuCompletePanel = won.parent();
    const auto stars = starRow(engine, won, "completeStar", -35, 150);
    c.completeStar1 = stars[0];
    c.completeStar2 = stars[1];
    c.completeStar3 = stars[2];
    button(engine, won, "WordsMenuCompletePanel", "Words", {-245, -380}, {380, 160}, sprites.buttonBlue, showWords);
    button(engine, won, "NextMenuCompletePanel", "Next", {215, -380}, {420, 160}, sprites.buttonGreen,
           [hub] { hub->NextMenuCompletePanel(); });
    // What the level earned: the nuts and a booster for every power tile and question mark left.
    c.earnedRow = &panel(engine, won, "earnedRow", {0, -215}, {880, 110}, Color{0, 0, 0, 0});
    c.earnedRow->GetComponent<Image>()->raycastTarget = false;
    // Position 0 is the nuts and positions 1 to 4 are booster kinds 0 to 3, one place later than
    // in the booster panel. itemNames, earnedCounts and earnedItems use these same positions.
    const Sprite* icons[5] = {nutIcon(engine), boosterIcon(engine, 0), boosterIcon(engine, 1), boosterIcon(engine, 2),
                              boosterIcon(engine, 3)};
    const char* itemNames[5] = {"earnedNuts", "earnedQuestion", "earnedEffect1", "earnedEffect2", "earnedEffect3"};
    for (std::size_t i = 0; i < 5; ++i) {
        // Every item is made at the row's centre, one over the other; no spacing is set here. The
        // icon and count hang under the item, so moving or hiding the item carries both.
        GameObject& item = panel(engine, *c.earnedRow, itemNames[i], {0, 0}, {160, 110}, Color{0, 0, 0, 0});
        item.GetComponent<Image>()->raycastTarget = false;
        panel(engine, item, "Icon", {-40, 0}, {76, 76}, Color::white(), icons[i]).GetComponent<Image>()->raycastTarget = false;
        c.earnedCounts[i] = label(engine, item, "Count", "", {52, 0}, {96, 70}, 44, kTitleInk).GetComponent<Label>();
        c.earnedCounts[i]->align = TextAlign::Left;
        c.earnedItems[i] = &item;
    }
    GameObject& best = panel(engine, won, "newBest", {0, 125}, {320, 66}, Color::white(), sprites.round);
    best.GetComponent<Image>()->raycastTarget = false;
    label(engine, best, "Text", "New best!", {0, 2}, {290, 56}, 40);
    c.newBest = &best;

    GameObject& lost = resultPanel(engine, ui, "menuFailedPanel", "Level failed", c.menuFailedLevel, c.menuFailedScore,
                                   c.menuFailedBestScore);
    c.menuFailedPanel = lost.parent();
    const Sprite* check = glyphSprite(engine, "CheckMark", "\u2714", Color::rgb(60, 160, 70));
    const Sprite* cross = glyphSprite(engine, "CrossMark", "\u2718", Color::rgb(200, 60, 50));
    // Pointers to the controller's fields let one loop fill both target lines. Index 0 is the
    // upper line at y = 30, index 1 the lower at 30 - 120 = -90.
    Label** descriptions[2] = {&c.menuFailedTargetDesc1, &c.menuFailedTargetDesc2};
    GameObject** checks[2] = {&c.targetCheck1, &c.targetCheck2};
    GameObject** unchecks[2] = {&c.targetUnCheck1, &c.targetUnCheck2};
    for (int i = 0; i < 2; ++i) {
        const float y = 30.f - static_cast<float>(i) * 120;
        *descriptions[i] = label(engine, lost, "menuFailedTargetDesc" + std::to_string(i + 1), "", {60, y}, {700, 100}, 40, kInk)
                               .GetComponent<Label>();
        *checks[i] = &panel(engine, lost, "targetCheck" + std::to_string(i + 1), {-350, y}, {80, 80}, Color::white(), check);
        *unchecks[i] = &panel(engine, lost, "targetUnCheck" + std::to_string(i + 1), {-350, y}, {80, 80}, Color::white(), cross);
        (*unchecks[i])->SetActive(false);
    }
    // Out of moves, a video earns 5 nuts towards boosters for the next try.
    rewardedVideoButton(engine, lost, {0, -235});
    // Three buttons of 290 at -305, 0 and 305 leave 15 between them and reach 450, just inside the
    // card's half width of 470. There is no room for a wider button.
    button(engine, lost, "LoadGameAgain", "Again", {-305, -380}, {290, 160}, sprites.buttonGreen, [hub] { hub->LoadGameAgain(); });
    button(engine, lost, "WordsMenuFailedPanel", "Words", {0, -380}, {290, 160}, sprites.buttonBlue, showWords);
    button(engine, lost, "MapMenuPausePanel", "Map", {305, -380}, {290, 160}, sprites.buttonOrange,
           [hub] { hub->MapMenuPausePanel(); });
}

// Shows a level's fault with a way back to the map. The title and details are empty here and are
// filled through the controller's two labels.
void buildFaultPanel(Engine& engine, GameObject& ui, UIController& controller) {
    const MenuSprites sprites = menuSprites(engine);
    GameObject& faultPanel = modal(engine, ui, "levelFaultPanel");
    GameObject& card = panel(engine, faultPanel, "Card", {0, 0}, {960, 900}, Color::white(), sprites.panel);
    controller.levelFaultTitle =
        label(engine, card, "Title", "", {0, 330}, {880, 100}, 54, Color::rgb(120, 40, 30)).GetComponent<Label>();
    controller.levelFaultDetails = label(engine, card, "Details", "", {0, 30}, {860, 460}, 34, kInk).GetComponent<Label>();
    UIController* hub = &controller;
    button(engine, card, "BackToMap", "To the map", {0, -320}, {560, 160}, sprites.buttonOrange, [hub] { hub->BackToMap(); });
    faultPanel.SetActive(false);
    controller.levelFaultPanel = &faultPanel;
}

}  // namespace

// Builds the whole scene in one pass. On the canvas, what is built later lies over what came
// before, so the order of the panel calls is also their stacking order, and moving one changes
// which panel covers which. The parts are created first and joined by LevelFlow at the end.
void buildGameScene(Engine& engine) {
    GameController::openLevel();  // first: what the scene shows depends on which level it is
    // Tablets' size; ScreenController gives tall phones theirs.
    GameObject& cameraObject = camera(engine, screenfit::kTabletCameraSize, Color::rgb(58, 72, 110));
    cameraObject.AddComponent<ScreenController>().camera = cameraObject.GetComponent<Camera>();
    gameManager(engine);
    engine.CreateObject("DatabaseController").AddComponent<DatabaseController1>();
    auto& gameController = engine.CreateObject("GameController").AddComponent<GameController>();
    scenery::leaves(engine, screenfit::kTabletCameraSize);

    const BoardSprites sprites = boardSprites(engine);
    BoardManager& board = buildBoard(engine, sprites);

    GameObject& ui = canvas(engine);
    // The pair holds references, so gui and bar are the live components themselves and not copies.
    auto [gui, bar] = buildHud(engine, ui);
    // Made before the panels because each builder below writes its labels, buttons and panels into
    // the controller's fields.
    auto& controller = engine.CreateObject("UIController").AddComponent<UIController>();
    buildTargetDisplay(engine, ui, controller);
    buildHudButtons(engine, ui, controller);
    // The component is needed early, since the Words buttons on the result panels keep its
    // address, but its own panels are built last so that they cover those results.
    auto& words = engine.CreateObject("WordPanels").AddComponent<WordPanels>();
    // Keeps a reference to the engine, which must outlive the panels. The definition is looked up
    // only when a card is asked for.
    words.cardFor = [&engine](const std::string& word) { return wordCardText(engine, word); };
    buildResultPanels(engine, ui, controller, words);
    buildBoosterPanel(engine, ui, controller);
    controller.market = &buildShopPanel(engine, ui);  // over the booster panel it is opened from
    buildPausePanel(engine, ui, controller);
    buildStartPanel(engine, ui, controller);
    buildFaultPanel(engine, ui, controller);
    buildWordPanels(engine, ui, words);  // over the result panels

    // One audio source per sound effect, in the order of the clips.
    GameObject& sound = engine.CreateObject("SFXManager");
    // The position of a source among the object's components equals the number of its clip, so
    // source i holds Clip i. Another AudioSource added ahead of these would shift them all by one.
    for (int i = 0; i < kClipCount; ++i) sound.AddComponent<AudioSource>().clip = clipName(static_cast<Clip>(i));
    // Added after the loop, so that all the sources are already on the object when the manager
    // joins it.
    sound.AddComponent<SFXManager>();

    WordFeedback& feedback = buildFeedback(engine, gui);
    // A touch on the word row while it shows an accepted word opens that word's card.
    GameObject& rowTouch = engine.CreateObject("WordRow");
    rowTouch.localPosition = {0, screenfit::kWordRowY, 0};
    // The touch area is 7 units wide and 1 high, centred on the same height as the feedback
    // canvas. Both use kWordRowY, so they move together.
    rowTouch.AddComponent<BoxCollider>(Vec2{7.f, 1.f});
    auto& touch = rowTouch.AddComponent<WordRowTouch>();
    touch.feedback = &feedback;
    touch.panels = &words;
    auto& flow = engine.CreateObject("LevelFlow").AddComponent<LevelFlow>();
    // Joins the separately built parts, so the board, both controllers, the HUD and the feedback
    // must all exist by now.
    flow.connect(board, gameController, gui, bar, controller, feedback);
    // The guide is not among the arguments of connect and is set as a field of its own. Its text
    // line is the last thing added to the canvas.
    flow.guide = &buildGuide(engine, ui, board, gui);
}

}  // namespace lg
