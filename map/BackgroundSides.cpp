/*
 * Widens the map's ground by laying columns of sprites on either side of the picture. Each late
 * update measures how far the camera's view passes the picture's edges and adds the columns still
 * lacking, and addColumn loads the side rows the first time one is needed. Columns are only added,
 * so a view that narrows again keeps them.
 */
#include "map/BackgroundSides.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace lg {

void BackgroundSides::remapReferences(const CloneMap& map) { camera = map.remap(camera); }

void BackgroundSides::Start() { callLateUpdate(); }

void BackgroundSides::LateUpdate() {
    if (!camera || tiles < 1 || picture.size.x <= 0) return;
    const float viewWidth = camera->viewSize().x, x = camera->gameObject().position().x;
    const float width = picture.size.x, left = picture.center.x - width / 2, right = left + width;
    // The columns each side needs; a hair's overlap is not worth a column.
    const auto columns = [&](float past) { return past > 1e-3f ? static_cast<int>(std::ceil(past / width - 1e-4f)) : 0; };
    // With a picture from -5 to 5 and a view 16 wide centred on 0, each side lacks 3 units, and
    // ceil(0.3) gives one column.
    const int needLeft = columns(left - (x - viewWidth / 2)), needRight = columns(x + viewWidth / 2 - right);
    while (left_ < needLeft) addColumn(-++left_);
    while (right_ < needRight) addColumn(++right_);
}

void BackgroundSides::addColumn(int offset) {
    if (!loaded_) {
        loaded_ = true;
        // A missing tile is stored as null, so index t - 1 still matches row t.
        for (int t = 1; t <= tiles; ++t) rows_.push_back(sideTile ? sideTile(t) : nullptr);
    }
    const float rowHeight = picture.size.y / static_cast<float>(tiles);
    const float x = picture.center.x + static_cast<float>(offset) * picture.size.x;
    GameObject& column = engine().CreateObject("Side" + std::to_string(offset), &gameObject());
    for (int t = 1; t <= tiles; ++t) {
        const Sprite* sprite = rows_[static_cast<std::size_t>(t - 1)];
        if (!sprite) continue;
        GameObject& tile = engine().CreateObject("Tile" + std::to_string(t), &column);
        tile.localPosition = {x, picture.center.y - picture.size.y / 2 + (static_cast<float>(t) - 0.5f) * rowHeight, 0};
        // One factor for both axes, taken from the width, keeps the sprite's proportions.
        const float k = picture.size.x / sprite->worldSize().x;
        tile.localScale = {k, k, 1};
        auto& renderer = tile.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = sortingOrder;
    }
}

}  // namespace lg
