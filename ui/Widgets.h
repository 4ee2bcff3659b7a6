#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/render/Canvas.h"

namespace lg {
class SpriteRenderer;
}

namespace lg::widgets {

// Building blocks of the user interface of every scene. UI positions are canvas pixels from the
// element's anchor in its parent (the parent's centre unless anchored elsewhere), y up.

inline constexpr Color kInk = Color::rgb(70, 48, 30);        // text on the cream panels
inline constexpr Color kInkSoft = Color::rgb(120, 90, 60);   // captions on the panels
inline constexpr Color kTitleInk = Color::rgb(120, 70, 30);  // panel titles
inline constexpr Color kCream = Color::rgb(250, 241, 214);
inline constexpr Color kHudText = Color::rgb(255, 244, 205);  // text over the scenes' backgrounds

GameObject& camera(Engine& engine, float orthographicSize, Color background);
GameObject& canvas(Engine& engine, const std::string& name = "Canvas", int sortingOrder = 0);
GameObject& panel(Engine& engine, GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                  const Sprite* sprite = nullptr);
GameObject& label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                  Vec2 size, float fontSize, Color color = Color::white());
GameObject& button(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                   Vec2 size, const Sprite* sprite, std::function<void()> onClick);

// Places an element at a point of its parent: (0.5, 1) the middle of the top edge, (1, 0) the
// bottom right corner; its position is then its offset from there.
GameObject& anchored(GameObject& element, Vec2 anchor);
// A panel that covers the whole screen of a modal: dims what is behind and takes every touch, so
// nothing under it can be pressed. Its card and buttons are its children.
GameObject& modal(Engine& engine, GameObject& parent, const std::string& name);
// A modal's card: the backdrop (named `name`, closed), the cream card of that size and its title
// along its top. Returns the card; the backdrop is its parent.
GameObject& modalCard(Engine& engine, GameObject& parent, const std::string& name, Vec2 size, const std::string& title,
                      float titleSize = 68);
// A picture drawn from a character of the font (stars, marks, arrows), made once per run.
const Sprite* glyphSprite(Engine& engine, const std::string& name, const std::string& glyph, Color color, float size = 0.95f);
// A button showing a glyph on a round or rounded sprite.
GameObject& iconButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& glyph, Vec2 position,
                       Vec2 size, const Sprite* sprite, std::function<void()> onClick);

// Draws a sprite in the world on this object, over those of lower sorting order.
SpriteRenderer& spriteRenderer(GameObject& o, const Sprite* sprite, int sortingOrder);
// The game's stars: lit (earned) and dark (still to earn).
const Sprite* litStar(Engine& engine);
const Sprite* darkStar(Engine& engine);

// Shared sprites of the menus, made once per run.
struct MenuSprites {
    const Sprite* buttonOrange;
    const Sprite* buttonGreen;
    const Sprite* panel;
    const Sprite* tile;
    const Sprite* buttonBlue;
    const Sprite* round;  // a round button
    const Sprite* badge;  // a small round count
};
MenuSprites menuSprites(Engine& engine);

// A letter tile sprite: a rounded cream square with the letter on it.
const Sprite* letterTile(Engine& engine, char letter);

}  // namespace lg::widgets
