#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/render/Canvas.h"

namespace lg::widgets {

// Building blocks of the user interface of every scene. UI positions are canvas pixels from the parent's centre, y up.

GameObject& camera(Engine& engine, float orthographicSize, Color background);
GameObject& canvas(Engine& engine, const std::string& name = "Canvas", int sortingOrder = 0);
GameObject& panel(Engine& engine, GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                  const Sprite* sprite = nullptr);
GameObject& label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                  Vec2 size, float fontSize, Color color = Color::white());
GameObject& button(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                   Vec2 size, const Sprite* sprite, std::function<void()> onClick);

// Shared sprites of the menus, made once per run.
struct MenuSprites {
    const Sprite* buttonOrange;
    const Sprite* buttonGreen;
    const Sprite* panel;
    const Sprite* tile;
};
MenuSprites menuSprites(Engine& engine);

// A letter tile sprite: a rounded cream square with the letter on it.
const Sprite* letterTile(Engine& engine, char letter);

}  // namespace lg::widgets
