/*
 * Plays clips through audio sources found on one object, and gates sounds and buzzes by the
 * player's stored settings. Start fills the table that PlaySFX indexes by clip number, so nothing
 * sounds before it has run.
 */
#include "app/SFXManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"

namespace lg {

const char* clipName(Clip clip) {
    static constexpr const char* names[kClipCount] = {"Select", "Swap", "Clear", "GameOver", "LevelComplete",
                                                      "Star01", "Star02", "Star03", "WrongMatch", "Button"};
    const int i = static_cast<int>(clip);
    return i >= 0 && i < kClipCount ? names[i] : "";
}

// Sources are taken in component order, so that order must match Clip: LevelComplete is 4 and
// plays the fifth source. Extra sources are ignored and missing ones leave null slots.
void SFXManager::Start() {
    instance() = this;
    sfx.fill(nullptr);
    std::size_t n = 0;
    for (const auto& component : gameObject().components())
        if (auto* source = dynamic_cast<AudioSource*>(component.get()); source && n < sfx.size()) sfx[n++] = source;
    // Loaded ahead by the sound device over the next frames, not in the frame of a first play.
    for (const AudioSource* source : sfx)
        if (source && !source->loop) gameObject().world().audio().prepare(source->clip);
}

void SFXManager::OnDestroy() {
    // A player that has already been replaced must not clear its successor.
    if (instance() == this) instance() = nullptr;
}

void SFXManager::PlaySFX(Clip audioClip) {
    const int i = static_cast<int>(audioClip);
    if (i < 0 || i >= kClipCount || !sfx[static_cast<std::size_t>(i)]) return;
    sfx[static_cast<std::size_t>(i)]->Play();
}

void playSoundEffect(Engine& engine, Clip clip) {
    // A missing setting means silence here, whereas a missing vibration setting counts as on.
    if (engine.prefs().GetInt(keys::Sound, 0) != 1) return;
    if (SFXManager::instance()) SFXManager::instance()->PlaySFX(clip);
}

void vibrate(Engine& engine, Buzz buzz) {
    if (engine.prefs().GetInt(keys::Vibration, 1) == 0) return;
    // A tap for a refused word, a firmer one for a result.
    engine.application().vibrate(buzz == Buzz::RefusedWord ? 40 : (buzz == Buzz::LevelWon ? 120 : 200));
}

}  // namespace lg
