/*
 * Keeps a tile's picture and its child objects in step and runs the effects shown on it. The
 * tile's own sprite stands for its letter, and showSprite gives the same sprite to child 0.
 * EffectSpawn hangs a copy of an effect under the tile, where EffectAnimation pulses and turns it,
 * while PickedLook passes its parent's sprite on to its own first child.
 */
#include "board/Tile.h"

#include <cmath>
#include <numbers>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

namespace lg {

void Tile::Awake() { render = gameObject().GetComponent<SpriteRenderer>(); }

void Tile::remapReferences(const CloneMap& map) {
    render = map.remap(render);
    for (auto*& effect : characterEffects) effect = map.remap(effect);
}

GameObject* Tile::letterImage() const { return gameObject().childCount() > 0 ? gameObject().child(0) : nullptr; }

SpriteRenderer* Tile::letterRenderer() const {
    GameObject* image = letterImage();
    return image ? image->GetComponent<SpriteRenderer>() : nullptr;
}

GameObject* Tile::effectObject() const { return gameObject().childCount() > 1 ? gameObject().child(1) : nullptr; }

// The letter is the sprite's name, so showing another sprite also changes what the tile counts as.
std::string Tile::letter() const { return render && render->sprite ? render->sprite->name : ""; }

void Tile::showSprite(const Sprite* sprite) {
    if (render) render->sprite = sprite;
    if (auto* image = letterRenderer()) image->sprite = sprite;
}

void Tile::EffectSpawn(int power) {
    // The power is tested first because it then serves as an array index.
    if (!powerKind(power) || !characterEffects[static_cast<std::size_t>(power)]) return;
    const GameObject& effectTemplate = *characterEffects[static_cast<std::size_t>(power)];
    const Vec3 at = gameObject().position();
    GameObject& effect = engine().Instantiate(effectTemplate, Vec3{at.x, at.y, 0.003f}, effectTemplate.localRotation);
    effect.SetParent(&gameObject(), true);
    // Set after the parenting, so the scale is relative to the tile.
    effect.localScale = {kEffectScale, kEffectScale, 1};
    if (auto* animation = effect.GetComponent<EffectAnimation>()) animation->setEnabled(true);
}

void PickedLook::LateUpdate() {
    GameObject* letter = gameObject().parent();
    const auto* source = letter ? letter->GetComponent<SpriteRenderer>() : nullptr;
    GameObject* lit = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    auto* shown = lit ? lit->GetComponent<SpriteRenderer>() : nullptr;
    if (source && shown) shown->sprite = source->sprite;
}

void EffectAnimation::Update() {
    phase_ += engine().time().deltaTime / period;
    // Keeps only the fraction, so 1.25 becomes 0.25 and the phase stays within one cycle.
    phase_ -= std::floor(phase_);
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) {
        // Maps the sine from -1..1 to 0..1, so alpha moves between minAlpha and 1: at phase 0.25
        // the wave is 1 and the sprite is opaque.
        const float wave = 0.5f + 0.5f * static_cast<float>(std::sin(phase_ * 2 * std::numbers::pi));
        renderer->color.a = minAlpha + (1 - minAlpha) * wave;
    }
    gameObject().localRotation += spinDegreesPerSecond * static_cast<float>(engine().time().deltaTime);
}

}  // namespace lg
