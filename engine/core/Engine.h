#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"

namespace lg {

class Behaviour;
class Camera;
class Store;

struct EngineConfig {
    std::string dataDir = "data";
    std::string baseDataDir;  // where files missing from dataDir are looked for; empty: nowhere
    std::string saveDir = ".";
    std::optional<std::uint64_t> seed;  // fixed seed for a repeatable run; none: seeded from the clock
};

// The running game world: the active scene, objects kept across loads, the frame loop and the
// services every behaviour reaches through its object (log, random, store, resources, input, audio).
class Engine {
public:
    explicit Engine(EngineConfig config, std::unique_ptr<AudioDevice> audio = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: input, before-first-frame calls, every-frame calls, routines, removals, scene loads.
    void step(double deltaTime);

    // Objects. New objects go to the active scene (or to the scene being built).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template lives outside the hierarchy: never updated, never found, only copied.
    GameObject& CreateTemplate(std::string name);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 worldPosition, float rotation, GameObject* parent = nullptr);
    // Removal takes effect at the end of the frame.
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    // First active object with that name: active scene first, then the objects kept across loads.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    void forEachRoot(const std::function<void(GameObject&)>& fn) const;

    [[nodiscard]] Scene& activeScene() { return *active_; }
    [[nodiscard]] const Scene& activeScene() const { return *active_; }
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    [[nodiscard]] Camera* mainCamera() const;

    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Log& log() { return log_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] AudioDevice& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
    [[nodiscard]] Application& application() { return application_; }
    [[nodiscard]] SpriteLibrary& sprites() { return sprites_; }
    [[nodiscard]] Store& prefs();  // opened on first use in the save directory

    // Routines (used by Behaviour).
    RoutineId startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Behaviour& owner);
    [[nodiscard]] std::size_t runningRoutineCount() const;

    // Engine internals used by objects and the scene manager.
    void objectAttached(GameObject& object, Component& component);
    void activationChanged(GameObject& object, bool nowActive);
    void replaceActiveScene(int buildIndex, const std::string& name, const SceneBuilder& builder);
    // Runs a behaviour callback; an exception is logged with the object's name, never passed on.
    void guarded(const Behaviour& behaviour, const char* what, const std::function<void()>& fn);

private:
    struct RoutineEntry;
    void awaken(GameObject& root);
    void deliverInput();
    void runStarts();
    void runUpdates();
    void runRoutines();
    void runRemovals();
    bool resumeRoutine(RoutineEntry& entry);  // false when the routine has ended
    void scheduleWait(RoutineEntry& entry);
    void destroyTree(GameObject& object);
    void markRemoved(GameObject& object);
    GameObject& copyInto(const GameObject& original, GameObject* parent);

    EngineConfig config_;
    Time time_;
    Log log_;
    Random random_;
    Resources resources_;
    Input input_;
    Application application_;
    SpriteLibrary sprites_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Store> store_;
    SceneManager scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* building_ = nullptr;  // the scene whose builder is running; awakening waits for it
    std::vector<Behaviour*> behaviours_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<GameObject*> removals_;
    RoutineId nextRoutineId_ = 1;
    friend class InputDispatch;
};

}  // namespace lg
