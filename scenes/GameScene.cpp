// The game scene. Until the board lands it shows where the level will be played.
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace lg {

void buildGameScene(Engine& engine) {
    using namespace scenekit;
    camera(engine, 9.6f, Color::rgb(58, 72, 110));
    gameManager(engine);
    GameObject& ui = canvas(engine);
    label(engine, ui, "Heading", "Level", {0, 760}, {1000, 140}, 96);
}

}  // namespace lg
