// The level map scene. Until the scrolling map lands it shows the shipped levels as a grid of
// nodes "Level1", "Level2", ...: locked ones cannot be pressed, finished ones show their stars.
#include "board/GameController.h"
#include "board/GameUtils.h"
#include "engine/io/Resources.h"
#include "engine/store/Store.h"
#include "map/LevelsMap.h"
#include "scenes/Scenery.h"
#include "scenes/Scenes.h"
#include "scenes/ShopPanel.h"
#include "ui/Widgets.h"

namespace lg {

void buildMapMenuScene(Engine& engine) {
    using namespace widgets;
    const MenuSprites sprites = menuSprites(engine);
    camera(engine, 9.6f, Color::rgb(86, 150, 200));
    gameManager(engine);
    scenery::leaves(engine, 9.6f);
    GameObject& ui = canvas(engine);
    label(engine, ui, "Heading", "Choose a level", {0, 680}, {1000, 140}, 84);
    Engine* e = &engine;
    const Sprite* open = engine.sprites().get("LevelNode");
    if (!open) {
        Sprite node;
        node.name = "LevelNode";
        node.width = node.height = 200;
        node.fill = Color::rgb(95, 180, 70);
        node.outline = Color::rgb(50, 115, 40);
        node.outlineWidth = 8;
        node.cornerRadius = 0.2f;
        open = engine.sprites().add(std::move(node));
    }
    constexpr int kColumns = 4;
    for (int number = 1; number <= 40 && engine.resources().find("Levels/" + std::to_string(number), "txt"); ++number) {
        const int row = (number - 1) / kColumns, column = (number - 1) % kColumns;
        const Vec2 at{(static_cast<float>(column) - 1.5f) * 240, 460 - static_cast<float>(row) * 250};
        const bool locked = LevelsMap::IsLevelLocked(engine, number);
        const int stars = engine.prefs().GetInt(GameUtils::GetLevelKey(number), 0);
        GameObject& node = button(engine, ui, "Level" + std::to_string(number), std::to_string(number), at, {200, 200},
                                  locked ? sprites.tile : open, [e, number] {
                                      GameController::levelNumber = number;
                                      e->scenes().LoadScene("Game");
                                  });
        node.GetComponent<Button>()->interactable = !locked;
        std::string shown;
        for (int i = 0; i < 3; ++i) shown += i < stars ? "\u2605" : "\u2606";
        label(engine, node, "Stars", locked ? "locked" : shown, {0, -70}, {200, 50}, 36,
              locked ? Color::rgb(120, 100, 80) : Color::rgb(255, 230, 120));
    }
    // Over the grid: the shop, last, so its panel covers everything.
    buildShop(engine, ui);
}

}  // namespace lg
