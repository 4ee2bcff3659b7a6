/*
 * Builds the objects of the interface by adding components to fresh engine objects, with larger
 * pieces made from smaller ones: a button is a panel with a click handler, and a modal card is a
 * panel inside a full-screen backdrop. Builders that take a parent attach the new object to it and
 * return a reference for further changes. Sprites are drawn from descriptions and kept by name in
 * the engine's sprite library, so asking again returns the one already made.
 */
#include "ui/Widgets.h"

#include "engine/render/SpriteRenderer.h"
#include "ui/PanelPop.h"

namespace lg::widgets {

GameObject& camera(Engine& engine, float orthographicSize, Color background) {
    GameObject& o = engine.CreateObject("Main Camera");
    o.localPosition = {0, 0, -10};
    auto& c = o.AddComponent<Camera>();
    c.orthographicSize = orthographicSize;
    c.background = background;
    return o;
}

GameObject& canvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject& o = engine.CreateObject(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    o.AddComponent<RectTransform>(static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight));
    return o;
}

GameObject& panel(Engine& engine, GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                  const Sprite* sprite) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.localPosition = {position.x, position.y, 0};
    o.AddComponent<RectTransform>(size.x, size.y);
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return o;
}

GameObject& label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                  Vec2 size, float fontSize, Color color) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.localPosition = {position.x, position.y, 0};
    o.AddComponent<RectTransform>(size.x, size.y);
    auto& l = o.AddComponent<Label>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    return o;
}

// The panel's image gives the button its look, and the caption is a child named "Text", made only
// when there is one. Its font size follows the height: a button 160 high gets 72.
GameObject& button(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                   Vec2 size, const Sprite* sprite, std::function<void()> onClick) {
    GameObject& o = panel(engine, parent, name, position, size, Color::white(), sprite);
    o.AddComponent<Button>().onClick = std::move(onClick);
    if (!text.empty()) label(engine, o, "Text", text, {0, 4}, size, size.y * 0.45f);
    return o;
}

GameObject& anchored(GameObject& element, Vec2 anchor) {
    // An element without a RectTransform is returned unchanged. Only the anchor is set, so the
    // position given when the element was built now counts from the new point.
    if (auto* rt = element.GetComponent<RectTransform>()) rt->anchor = anchor;
    return element;
}

GameObject& modal(Engine& engine, GameObject& parent, const std::string& name) {
    GameObject& o = panel(engine, parent, name, {0, 0}, {0, 0}, Color{0.05f, 0.06f, 0.12f, 0.62f});
    // The size passed above is zero because the stretched rectangle takes its extent from the
    // parent instead.
    o.GetComponent<RectTransform>()->stretch = true;
    o.AddComponent<PanelPop>();
    return o;
}

// The title's place is worked out from the card's centre: a card 1000 high has it at y 400.
GameObject& modalCard(Engine& engine, GameObject& parent, const std::string& name, Vec2 size, const std::string& title, float titleSize) {
    GameObject& backdrop = modal(engine, parent, name);
    GameObject& card = panel(engine, backdrop, "Card", {0, 0}, size, Color::white(), menuSprites(engine).panel);
    label(engine, card, "Title", title, {0, size.y / 2 - 100}, {size.x - 80, 100}, titleSize, kTitleInk);
    // Closed only after the card and title are in place. The caller gets the card, so opening the
    // modal means activating the card's parent, not the card itself.
    backdrop.SetActive(false);
    return card;
}

const Sprite* glyphSprite(Engine& engine, const std::string& name, const std::string& glyph, Color color, float size) {
    // The name alone is the key. A second call with the same name but another glyph, colour or
    // size gets the first sprite back, so each look needs a name of its own.
    if (const Sprite* s = engine.sprites().get(name)) return s;
    Sprite s;
    s.name = name;
    s.width = s.height = 120;
    s.fill = Color{0, 0, 0, 0};
    s.glyph = glyph;
    s.glyphColor = color;
    s.glyphSize = size;
    return engine.sprites().add(std::move(s));
}

SpriteRenderer& spriteRenderer(GameObject& o, const Sprite* sprite, int sortingOrder) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = sortingOrder;
    return r;
}

const Sprite* darkStar(Engine& engine) { return glyphSprite(engine, "StarDark", "\u2605", Color::rgb(90, 100, 130)); }
const Sprite* litStar(Engine& engine) { return glyphSprite(engine, "StarLit", "\u2605", Color::rgb(255, 214, 60)); }

GameObject& iconButton(Engine& engine, GameObject& parent, const std::string& name, const std::string& glyph, Vec2 position,
                       Vec2 size, const Sprite* sprite, std::function<void()> onClick) {
    // The empty caption keeps button from adding a text label, leaving the face free for the icon.
    GameObject& o = button(engine, parent, name, "", position, size, sprite, std::move(onClick));
    // Icons share a sprite per glyph. This holds because the colour and size here are the same for
    // every icon button.
    const Sprite* icon = glyphSprite(engine, "Glyph" + glyph, glyph, Color::white(), 0.8f);
    GameObject& picture = panel(engine, o, "Icon", {0, 0}, {size.x * 0.62f, size.y * 0.62f}, Color::white(), icon);
    // The icon lies over the button's own image, so it must not take the touch meant for the
    // button.
    picture.GetComponent<Image>()->raycastTarget = false;
    return o;
}

MenuSprites menuSprites(Engine& engine) {
    SpriteLibrary& lib = engine.sprites();
    auto shape = [&](const char* name, int w, int h, Color fill, Color outline, float radius) {
        // Makes repeated menuSprites calls cheap: after the first, each shape is only a lookup by
        // name.
        if (const Sprite* existing = lib.get(name)) return existing;
        Sprite s;
        s.name = name;
        s.width = w;
        s.height = h;
        s.fill = fill;
        s.outline = outline;
        s.outlineWidth = 6;
        s.cornerRadius = radius;
        return lib.add(std::move(s));
    };
    // The values fill MenuSprites by position, so this order must match the order of the struct's
    // fields. Swapping two would still compile, since all are sprite pointers, and would give
    // buttons the wrong look.
    return {shape("ButtonOrange", 520, 160, Color::rgb(190, 84, 14), Color::rgb(170, 85, 20), 0.5f),
            shape("ButtonGreen", 520, 160, Color::rgb(46, 128, 58), Color::rgb(50, 115, 40), 0.5f),
            shape("Panel", 400, 400, Color::rgb(255, 248, 228), Color::rgb(150, 105, 60), 0.08f),
            shape("TileBlank", 100, 100, kCream, Color::rgb(196, 160, 110), 0.18f),
            shape("ButtonBlue", 520, 160, Color::rgb(35, 110, 200), Color::rgb(35, 80, 150), 0.5f),
            shape("ButtonRound", 160, 160, Color::rgb(190, 84, 14), Color::rgb(170, 85, 20), 0.5f),
            shape("Badge", 80, 80, Color::rgb(205, 50, 50), Color::rgb(255, 255, 255), 0.5f)};
}

const Sprite* letterTile(Engine& engine, char letter) {
    // Each letter has its own library entry, 'A' being "MenuTileA". The explicit std::string is
    // needed because adding a char to a bare literal would move the pointer instead of appending.
    const std::string name = std::string("MenuTile") + letter;
    if (const Sprite* s = engine.sprites().get(name)) return s;
    Sprite s;
    s.name = name;
    s.width = s.height = 100;
    s.fill = kCream;
    s.outline = Color::rgb(196, 160, 110);
    s.outlineWidth = 5;
    s.cornerRadius = 0.18f;
    s.glyph = std::string(1, letter);
    s.glyphColor = kInk;
    s.glyphSize = 0.68f;
    return engine.sprites().add(std::move(s));
}

}  // namespace lg::widgets
