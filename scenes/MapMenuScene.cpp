// The level map scene: the scrolling map of data/Map/layout.txt under the nut purse and the shop.
// A map whose layout cannot be read is reported, and the levels are offered as a plain grid of
// nodes "Level1", "Level2", ... instead, so the player can still play.
#include <algorithm>

#include "board/GameController.h"
#include "board/WordListsAhead.h"
#include "map/LevelsMap.h"
#include "map/MapLayout.h"
#include "map/MapNote.h"
#include "scenes/LevelMap.h"
#include "scenes/Scenery.h"
#include "scenes/Scenes.h"
#include "scenes/ShopPanel.h"
#include "ui/DailyPanel.h"
#include "ui/NoticeBoard.h"
#include "ui/Widgets.h"

namespace lg {

namespace {

using namespace widgets;

void buildLevelGrid(Engine& engine, GameObject& ui) {
    const MenuSprites sprites = menuSprites(engine);
    camera(engine, 9.6f, Color::rgb(86, 150, 200));
    scenery::leaves(engine, 9.6f);
    label(engine, ui, "Heading", "Choose a level", {0, 680}, {1000, 140}, 84);
    Engine* e = &engine;
    constexpr int kColumns = 5, kRows = 10;  // as many as one screen holds
    const int levels = std::min(levelsOnTheMap(engine), kColumns * kRows);
    for (int number = 1; number <= levels; ++number) {
        const int row = (number - 1) / kColumns, column = (number - 1) % kColumns;
        const Vec2 at{(static_cast<float>(column) - 2) * 200, 540 - static_cast<float>(row) * 170};
        const bool locked = LevelsMap::IsLevelLocked(engine, number);
        GameObject& node = button(engine, ui, "Level" + std::to_string(number), std::to_string(number), at, {160, 160},
                                  locked ? sprites.tile : sprites.buttonGreen, [e, number] {
                                      GameController::levelNumber() = number;
                                      e->scenes().LoadScene("Game");
                                  });
        node.GetComponent<Button>()->interactable = !locked;
    }
}

// The line that says why a locked stump did nothing, low over the map and never in the way of a touch.
void buildMapNote(Engine& engine, GameObject& ui, LevelsMap& map) {
    GameObject& holder = anchored(panel(engine, ui, "MapNote", {0, 420}, {820, 140}, Color{0, 0, 0, 0}), {0.5f, 0});
    holder.GetComponent<Image>()->raycastTarget = false;
    GameObject& box = panel(engine, holder, "Box", {0, 0}, {820, 140}, Color{0.17f, 0.11f, 0.06f, 0.9f}, menuSprites(engine).round);
    box.GetComponent<Image>()->raycastTarget = false;
    auto& note = holder.AddComponent<MapNote>();
    note.box = &box;
    note.text = label(engine, box, "Text", "", {0, 2}, {760, 100}, 56, kHudText).GetComponent<Label>();
    box.SetActive(false);
    map.Note = &note;
}

}  // namespace

void buildMapMenuScene(Engine& engine) {
    std::string fault;
    const std::optional<MapLayout> layout = readShippedMapLayout(engine, fault);
    LevelsMap* map = layout ? &buildLevelMap(engine, *layout) : nullptr;
    gameManager(engine);
    // The first level's words, read while the player looks for it.
    engine.CreateObject("WordListsAhead").AddComponent<WordListsAhead>();
    GameObject& ui = canvas(engine);
    if (map) buildMapNote(engine, ui, *map);
    if (!layout) {
        buildLevelGrid(engine, ui);
        NoticeBoard::show(engine, "The level map could not be read (" + fault + "), so the levels are shown as a list.");
    }
    // Over the map: the daily puzzle, the purse and the shop, last, so their panels cover everything.
    DailyPanel& daily = addDailyButton(engine, ui, {0, -100}, Vec2{0.5f, 1});
    buildShop(engine, ui);
    buildDailyPanel(engine, ui, daily);
}

}  // namespace lg
