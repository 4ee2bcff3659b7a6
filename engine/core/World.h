#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lg {

class Application;
class AudioDevice;
class Behaviour;
class Engine;
class Log;
class Scheduler;

// The scene world: the active scene, the objects kept across loads and the templates, and the
// lifecycle calls of every behaviour in them (creation, enabling, before the first frame, every
// frame, removal). Objects reach the rest of the engine through the facade it hands them.
class World {
public:
    World(Log& log, Scheduler& scheduler, Application& application, AudioDevice& audio);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The facade the game's behaviours see as engine(); set once by whoever owns this world.
    void setFacade(Engine& facade) { facade_ = &facade; }
    [[nodiscard]] Engine& facade() const { return *facade_; }
    [[nodiscard]] Log& log() const { return log_; }
    [[nodiscard]] Scheduler& scheduler() const { return scheduler_; }
    [[nodiscard]] Application& application() const { return application_; }
    [[nodiscard]] AudioDevice& audio() const { return *audio_; }
    // A channel of the audio device no other source of this world has.
    [[nodiscard]] int newAudioChannel() { return nextAudioChannel_++; }
    void setAudio(AudioDevice& audio) { audio_ = &audio; }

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

    // The frame's lifecycle passes, in the order the facade runs them.
    void runStarts();
    // Whether the active scene's objects have had their before-first-frame calls: false from the
    // scene's load (at the end of a frame) until the next frame's start pass. A frame is drawn
    // only when it is true, so no scene is ever shown half built.
    [[nodiscard]] bool activeSceneStarted() const { return activeSceneStarted_; }
    void runUpdates();
    void runLateUpdates();
    void runRemovals();
    // Drops the registry slots of behaviours removed this frame.
    void compact();

    // Unloads the active scene (but what is kept across loads), runs the builder for the new one,
    // then wakes every object of it: all creation calls come before any start.
    void replaceActiveScene(int buildIndex, const std::string& name, const std::function<void()>& build);

    // Runs a behaviour callback; an exception is logged with the object's name, never passed on.
    void guarded(const Behaviour& behaviour, const char* what, const std::function<void()>& fn);

    // Told about every object just before it is freed (input forgets a finger's object, say).
    int subscribeRemoved(std::function<void(GameObject&)> handler);

    // Used by objects and behaviours.
    void objectAttached(GameObject& object, Component& component);
    void activationChanged(GameObject& object, bool nowActive);

private:
    int nextAudioChannel_ = 0;
    void awaken(GameObject& root);
    void destroyTree(GameObject& object);
    void markRemoved(GameObject& object);
    GameObject& copyInto(const GameObject& original, GameObject* parent);
    GameObject& adoptNew(std::unique_ptr<GameObject> object, GameObject* parent);

    Log& log_;
    Scheduler& scheduler_;
    Application& application_;
    AudioDevice* audio_;
    Engine* facade_ = nullptr;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* building_ = nullptr;  // the scene whose builder is running; awakening waits for it
    bool activeSceneStarted_ = true;
    std::vector<Behaviour*> behaviours_;
    std::vector<GameObject*> removals_;
    std::vector<std::pair<int, std::function<void(GameObject&)>>> removedHandlers_;
    int nextHandlerId_ = 1;
};

}  // namespace lg
