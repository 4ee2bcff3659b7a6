#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadInbox.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputDispatch.h"
#include "engine/io/Application.h"
#include "engine/io/AudioDevice.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/SceneFlow.h"

namespace lg {

class Behaviour;
class Camera;
class Store;

struct EngineConfig {
    std::string dataDir = "data";
    std::string baseDataDir = {};  // where files missing from dataDir are looked for; empty: nowhere
    std::string saveDir = ".";
    std::optional<std::uint64_t> seed = {};  // fixed seed for a repeatable run; none: seeded from the clock
};

// The engine as the game sees it: a thin facade over the scene world, the routine scheduler, input
// dispatch and the scene flow, with the services every behaviour reaches through its object (log,
// random, store, resources, input, audio, sprites, the main-thread inbox).
class Engine {
public:
    // audio: where the sounds play; nothing: nowhere (SilentAudio, the audio of headless runs).
    explicit Engine(EngineConfig config, std::unique_ptr<AudioDevice> audio = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: work posted from other threads, input, before-first-frame calls, every-frame
    // calls, routines, late every-frame calls, removals, scene loads.
    void step(double deltaTime);

    // Objects (the world's).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr) { return world_->CreateObject(std::move(name), parent); }
    GameObject& CreateTemplate(std::string name) { return world_->CreateTemplate(std::move(name)); }
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr) { return world_->Instantiate(original, parent); }
    GameObject& Instantiate(const GameObject& original, Vec3 worldPosition, float rotation, GameObject* parent = nullptr) {
        return world_->Instantiate(original, worldPosition, rotation, parent);
    }
    void Destroy(GameObject* object) { world_->Destroy(object); }
    void DontDestroyOnLoad(GameObject* object) { world_->DontDestroyOnLoad(object); }
    [[nodiscard]] GameObject* Find(std::string_view name) const { return world_->Find(name); }
    void forEachRoot(const std::function<void(GameObject&)>& fn) const { world_->forEachRoot(fn); }
    // A root object by name, shown or hidden (Find sees only shown objects); not one being destroyed.
    [[nodiscard]] GameObject* findRoot(std::string_view name) const;
    [[nodiscard]] Scene& activeScene() { return world_->activeScene(); }
    [[nodiscard]] const Scene& activeScene() const { return world_->activeScene(); }
    [[nodiscard]] Scene& persistentScene() { return world_->persistentScene(); }
    [[nodiscard]] Camera* mainCamera() const;
    void guarded(const Behaviour& behaviour, const char* what, const std::function<void()>& fn) {
        world_->guarded(behaviour, what, fn);
    }

    [[nodiscard]] World& world() { return *world_; }
    [[nodiscard]] const World& world() const { return *world_; }
    [[nodiscard]] SceneFlow& scenes() { return scenes_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Log& log() { return log_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] Input& input() { return dispatch_->input(); }
    [[nodiscard]] AudioDevice& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioDevice> audio);
    [[nodiscard]] Application& application() { return application_; }
    [[nodiscard]] SpriteLibrary& sprites() { return sprites_; }
    [[nodiscard]] Store& prefs();  // opened on first use in the save directory
    // Where other threads hand work to the frame loop.
    [[nodiscard]] MainThreadInbox& inbox() { return inbox_; }
    [[nodiscard]] std::size_t runningRoutineCount() const { return scheduler_.runningCount(); }

private:
    EngineConfig config_;
    Time time_;
    Log log_;
    Random random_;
    Resources resources_;
    Application application_;
    SpriteLibrary sprites_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Store> store_;
    MainThreadInbox inbox_;
    Scheduler scheduler_;
    std::unique_ptr<World> world_;
    std::unique_ptr<InputDispatch> dispatch_;
    SceneFlow scenes_;
};

}  // namespace lg
