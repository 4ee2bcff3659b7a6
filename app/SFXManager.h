#pragma once
#include <array>

#include "app/AppState.h"
#include "engine/core/Behaviour.h"

namespace lg {

class AudioSource;
class Engine;

// The sound effects, in the order of the audio sources on the sound object.
enum class Clip {
    Select = 0,
    Swap,
    Clear,
    GameOver,
    LevelComplete,
    Star01,
    Star02,
    Star03,
    WrongMatch,
    Button
};
constexpr int kClipCount = 10;
// The clip's file name in data/Sounds, without the extension.
const char* clipName(Clip clip);

// The game scene's sound-effect player: one audio source per clip.
class SFXManager : public Behaviour {
public:
    LG_COMPONENT(SFXManager)
    [[nodiscard]] static SFXManager*& instance() { return appState().sfx; }
    std::array<AudioSource*, kClipCount> sfx{};

    void Start() override;
    void OnDestroy() override;
    // Plays the clip's source from its start; a source still playing restarts.
    void PlaySFX(Clip audioClip);
};

// Plays a sound effect when the player has sound on ("Sound" is 1).
void playSoundEffect(Engine& engine, Clip clip);

// A short buzz, where the device has one and the player has vibration on ("Vibration" not 0):
// a refused word, a level's result.
enum class Buzz {
    RefusedWord,
    LevelWon,
    LevelLost
};
void vibrate(Engine& engine, Buzz buzz);

}  // namespace lg
