/*
 * Wires the services together and runs them one frame at a time. The world is built from the log,
 * scheduler, application and audio device, and input dispatch and scene flow are built on the
 * world, so the members' order matters. Each step moves the clock, then takes in outside work and
 * input, runs behaviours and routines, and ends with removals, scene loads and cleanup.
 */
#include "engine/runtime/Engine.h"

#include <filesystem>

#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"

namespace lg {

Engine::Engine(EngineConfig config, std::unique_ptr<AudioDevice> audio)
    : config_(std::move(config)),
      random_(config_.seed),
      resources_(config_.dataDir, config_.baseDataDir),
      application_(config_.dataDir, config_.saveDir),
      audio_(audio ? std::move(audio) : std::make_unique<SilentAudio>()),
      scheduler_(time_, log_),
      world_(std::make_unique<World>(log_, scheduler_, application_, *audio_)),
      dispatch_(std::make_unique<InputDispatch>(*world_)),
      scenes_(*this, *world_, time_, log_) {
    // Done in the body, once the members are all constructed.
    world_->setFacade(*this);
}

Engine::~Engine() {
    // The world goes first, while every service its behaviours may still call on is alive.
    world_.reset();
    dispatch_.reset();
}

GameObject* Engine::findRoot(std::string_view name) const {
    GameObject* found = nullptr;
    forEachRoot([&](GameObject& root) {
        if (!found && root.name == name && !root.isDestroyed()) found = &root;
    });
    return found;
}

void Engine::setAudio(std::unique_ptr<AudioDevice> audio) {
    // The assignment destroys the old device, so the world is given the new one right after; it
    // must not be null.
    audio_ = std::move(audio);
    world_->setAudio(*audio_);
}

Store& Engine::prefs() {
    if (!store_) store_ = std::make_unique<Store>(std::filesystem::path(config_.saveDir) / "prefs.db", log_);
    return *store_;
}

Camera* Engine::mainCamera() const { return findMainCamera(*world_); }

void Engine::step(double deltaTime) {
    // The clock moves before anything runs, so the whole frame reads one time: a step of 0.5 from
    // 2.0 shows 2.5 throughout.
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;
    inbox_.drain([this](const char* what) { log_.error(std::string("Work posted to the main thread failed: ") + what); });
    dispatch_->deliver();
    world_->runStarts();
    world_->runUpdates();
    scheduler_.run();
    world_->runLateUpdates();
    world_->runRemovals();
    scenes_.processPendingLoads();
    if (audio_) audio_->update();
    // Drop the registry slots and routines that ended this frame.
    world_->compact();
    scheduler_.compact();
}

}  // namespace lg
