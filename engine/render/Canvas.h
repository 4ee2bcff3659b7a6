#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace lg {

// The UI is laid out on a portrait canvas of this reference size. The canvas takes the screen's
// shape: on a taller screen it is 1080 wide and taller, on a wider one 1920 high and wider, so the
// picture fills every screen without bars and a reference pixel is the same size either way.
inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;
// The least a button may measure either way, in canvas pixels: 48 dp, the size a fingertip hits
// reliably, on a phone 360 dp wide with a banner's strip under the game. The canvas is then the
// screen above the strip, wider for its height: 1160 pixels across the 360 dp, 3.22 to a dp
// (without the strip 1080, and a button this size is 51.7 dp).
inline constexpr float kMinTouch = 155;

class World;

// The canvas of a screen of that many device pixels (the reference when the size is unknown).
[[nodiscard]] Vec2 canvasSizeFor(int screenWidth, int screenHeight);
// The canvas of the world's screen: the part the game shows itself in (above a strip kept for
// the platform's views, when there is one).
[[nodiscard]] Vec2 canvasSize(const World& world);
// The whole screen in the same canvas pixels: the canvas and the strip below it.
[[nodiscard]] Vec2 wholeScreenSize(const World& world);

// Marks the root of a UI hierarchy. Its children are laid out in canvas pixels: a child's local
// position is its centre relative to its anchor in its parent, y upwards. A screen canvas covers
// the screen; canvases are drawn over the world, in sortingOrder, each depth first (later
// children on top), and the screen's take touches before the world. A world canvas stands in the
// world where its object stands (a label beside a map node, say): drawn after the world's
// sprites and before the screen's canvases, sized in kWorldPixelsPerUnit canvas pixels to a
// world unit, and it takes no touches.
//
// A whole-screen canvas covers the strip below the game too (the views of an ad network): it is
// drawn over everything else and takes touches first.
class Canvas : public Component {
public:
    LG_COMPONENT(Canvas)
    static constexpr float kWorldPixelsPerUnit = 100;
    int sortingOrder = 0;
    bool worldSpace = false;
    bool wholeScreen = false;
};

// The rectangle of a UI element, in canvas pixels. Its local position is its centre's offset
// (y up) from its anchor, a point of its parent's rectangle: (0.5, 0.5) the parent's centre,
// (0.5, 1) the middle of its top edge. A stretched element takes its parent's whole rectangle.
class RectTransform : public Component {
public:
    LG_COMPONENT(RectTransform)
    RectTransform() = default;
    RectTransform(float width, float height) : width(width), height(height) {}
    float width = 100;
    float height = 100;
    Vec2 anchor{0.5f, 0.5f};
    bool stretch = false;

    // The element's rectangle in canvas pixels (top left origin, y down), scale included.
    [[nodiscard]] Rect canvasRect() const;
    // The same, for a parent whose rectangle and scale are known (drawing walks down the tree).
    [[nodiscard]] Rect rectIn(const Rect& parent, Vec2 parentScale) const;
    void describe(nlohmann::json& out) const override;
};

// A picture or a plain coloured panel (no sprite). Filled images show the left part of the sprite.
class Image : public Component {
public:
    LG_COMPONENT(Image)
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool filled = false;        // horizontal fill from the left
    float fillAmount = 1;       // fraction shown when filled, 0 to 1
    bool raycastTarget = true;  // takes touches, so the world under it gets none
    bool preserveAspect = false;
    bool enabled = true;
    void describe(nlohmann::json& out) const override;
};

enum class TextAlign {
    Left,
    Center,
    Right
};

// A line (or lines) of text in the game font.
class Label : public Component {
public:
    LG_COMPONENT(Label)
    std::string text;
    float fontSize = 48;  // canvas pixels
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool enabled = true;
    void describe(nlohmann::json& out) const override;
};

// A button: a click (press and release on it) runs onClick while it is pressable.
class Button : public Component {
public:
    LG_COMPONENT(Button)
    std::function<void()> onClick;
    bool interactable = true;
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.75f};  // multiplies the button's image when not pressable
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    bool pressed = false;  // the finger is down on it now
    void describe(nlohmann::json& out) const override;
};

}  // namespace lg
