// The level map scene. Until the map itself lands it shows a heading and a way into a level.
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace lg {

void buildMapMenuScene(Engine& engine) {
    using namespace scenekit;
    const MenuSprites sprites = menuSprites(engine);
    camera(engine, 9.6f, Color::rgb(86, 150, 200));
    gameManager(engine);
    GameObject& ui = canvas(engine);
    label(engine, ui, "Heading", "Level map", {0, 760}, {1000, 140}, 96);
    Engine* e = &engine;
    button(engine, ui, "PlayLevel", "Play level", {0, 0}, {600, 172}, sprites.buttonGreen,
           [e] { e->scenes().LoadScene("Game"); });
}

}  // namespace lg
