// The start menu: the title over a word of letter tiles, and the play button.
#include "app/DatabaseController1.h"
#include "app/GameManager.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/Widgets.h"
#include "scenes/Scenes.h"

namespace lg {

void buildMenuScene(Engine& engine) {
    using namespace widgets;
    const MenuSprites sprites = menuSprites(engine);
    camera(engine, 9.6f, Color::rgb(46, 110, 86));
    gameManager(engine);
    engine.CreateObject("DatabaseController").AddComponent<DatabaseController1>();

    // The title word in tiles, slightly tilted like letters on a table.
    GameObject& word = engine.CreateObject("TitleTiles");
    word.localPosition = {0, 1.2f, 0};
    const std::string letters = "LETTER";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        GameObject& tile = engine.CreateObject(std::string("Tile") + letters[i], &word);
        tile.localPosition = {(static_cast<float>(i) - 2.5f) * 1.32f, (i % 2 == 0) ? 0.12f : -0.12f, 0};
        tile.localScale = {1.25f, 1.25f, 1};
        tile.localRotation = (i % 2 == 0) ? 4.f : -4.f;
        tile.AddComponent<SpriteRenderer>().sprite = letterTile(engine, letters[i]);
    }

    GameObject& ui = canvas(engine);
    label(engine, ui, "Title", "Lettergrove", {0, 560}, {1000, 180}, 132, Color::rgb(255, 244, 205));
    label(engine, ui, "Tagline", "Spell words from the letters on the board", {0, 410}, {1000, 80}, 40,
          Color::rgb(214, 238, 214));
    GameObject& events = engine.CreateObject("GUIEvents");
    auto& gui = events.AddComponent<GUIEvents>();
    button(engine, ui, "Play", "Play", {0, -380}, {560, 172}, sprites.buttonOrange, [&gui] { gui.Play(); });
}

}  // namespace lg
