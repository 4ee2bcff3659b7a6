#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

namespace lg {

class GameObject;
class SpriteLibrary;
class World;

// One thing to draw, in canvas pixels (top left origin, y down).
struct DrawItem {
    enum class Kind {
        Sprite,
        Rect,
        Text
    };
    Kind kind = Kind::Rect;
    Rect dest;
    float rotation = 0;  // degrees, counter-clockwise
    const Sprite* sprite = nullptr;
    Color color;
    float fill = 1;  // fraction of the width shown, from the left
    std::string text;
    float fontSize = 0;
    TextAlign align = TextAlign::Center;
    bool wholeScreen = false;  // may cover the strip below the game (else it is cut at the canvas's bottom)
};

// What the frame shows, back to front: world sprites by sorting order, then the canvases.
struct DrawList {
    Vec2 canvas{kCanvasWidth, kCanvasHeight};       // the canvas size, in canvas pixels
    Vec2 wholeScreen{kCanvasWidth, kCanvasHeight};  // the canvas and the strip below it
    Color background{0, 0, 0, 1};
    int spriteGeneration = 0;  // changes when sprite descriptions change
    std::vector<DrawItem> items;
    // The pictures of world sprites off the canvas but within a canvas's height of it: a
    // scrolling view shows them next.
    std::vector<const Sprite*> nearby;
};

DrawList buildDrawList(const World& world, const SpriteLibrary& sprites);

// The colour the page around the game takes where the screen is wider than the game's column (a
// tablet on its side, a notch's strip): the scene's background, dimmed by every plain panel that
// covers the whole canvas (a modal's backdrop), as the column itself is.
[[nodiscard]] Color pageColour(const World& world);

// Visits the active UI elements of every canvas in drawing order (back to front).
void forEachUiElement(const World& world, const std::function<void(GameObject&, const Rect&)>& fn);

}  // namespace lg
