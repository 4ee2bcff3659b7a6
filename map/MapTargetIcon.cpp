#include "map/MapTargetIcon.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "map/MapLevel.h"

namespace lg {

void MapTargetIcon::OnEnable() { StartCoroutine(loadTarget()); }

void MapTargetIcon::LoadLevel(int n) {
    const auto text = engine().resources().LoadText("Levels/" + std::to_string(n));
    if (!text) return;  // the fields keep what they had
    const LevelData level = parseLevel(*text);
    if (const auto mode = level.modeNumber()) tar = static_cast<Target>(*mode);
    if (level.hasLimit) limitType = level.limitKind;
}

Routine MapTargetIcon::loadTarget() {
    const GameObject* node = gameObject().parent();
    num = node ? levelNumberFromName(node->name) : 0;
    LoadLevel(num);
    co_await WaitForSeconds{0.1};
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer) co_return;
    // A mode without an icon of its own (a broken level file) shows none rather than a wrong one.
    const int index = limitType == LIMIT::TIME ? 4 : static_cast<int>(tar);
    renderer->sprite = index >= 0 && index < static_cast<int>(targetSprite.size()) ? targetSprite[static_cast<std::size_t>(index)]
                                                                                   : nullptr;
}

}  // namespace lg
