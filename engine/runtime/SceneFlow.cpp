/*
 * Keeps the scene list and turns load requests into scene switches. A request only records a
 * position or queues an operation; processPendingLoads later asks the scene's readiness and hands
 * the due ones to loadNow, which has the world replaced and then tells the subscribers. A scene
 * that is not ready leaves its request in place, to be asked again at the next pass.
 */
#include "engine/runtime/SceneFlow.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/io/Log.h"

namespace lg {

SceneFlow::SceneFlow(Engine& engine, World& world, const Time& time, Log& log)
    : engine_(engine), world_(world), time_(time), log_(log) {}

void SceneFlow::add(std::string name, SceneBuilder builder) { scenes_.push_back({std::move(name), std::move(builder), {}}); }

void SceneFlow::setReadiness(const std::string& name, Readiness readiness) {
    if (auto index = indexOf(name)) scenes_[static_cast<std::size_t>(*index)].readiness = std::move(readiness);
    else log_.error("Scene '" + name + "' is not in the scene list");
}

bool SceneFlow::mayLoad(int buildIndex) {
    const Entry& entry = scenes_.at(static_cast<std::size_t>(buildIndex));
    const auto waiting = entry.readiness ? entry.readiness(engine_) : std::nullopt;
    tellWaiting(waiting.value_or(""));
    return !waiting;
}

void SceneFlow::tellWaiting(const std::string& what) {
    if (what == waitingFor_) return;
    // Stored before the handler runs, so a handler that reads waitingFor() gets the new text.
    waitingFor_ = what;
    if (onWaiting_) onWaiting_(engine_, what);
}

std::optional<int> SceneFlow::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

bool SceneFlow::validIndex(int buildIndex) const { return buildIndex >= 0 && buildIndex < count(); }

void SceneFlow::LoadScene(const std::string& name) {
    if (auto index = indexOf(name)) return LoadScene(*index);
    log_.error("Scene '" + name + "' is not in the scene list");
}

void SceneFlow::LoadScene(int buildIndex) {
    if (!validIndex(buildIndex)) {
        log_.error("Scene position " + std::to_string(buildIndex) + " is not in the scene list");
        return;
    }
    // One slot only: a second request before the pass replaces the first.
    pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneFlow::LoadSceneAsync(const std::string& name) {
    if (auto index = indexOf(name)) return LoadSceneAsync(*index);
    log_.error("Scene '" + name + "' is not in the scene list");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneFlow::LoadSceneAsync(int buildIndex) {
    if (!validIndex(buildIndex)) {
        log_.error("Scene position " + std::to_string(buildIndex) + " is not in the scene list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    // Started in frame 10, it is ready from frame 11, so the pass of frame 10 skips it.
    op->readyFrame_ = time_.frameCount + 1;  // a background load takes at least one frame
    async_.push_back(op);
    return op;
}

std::string SceneFlow::activeSceneName() const { return world_.activeScene().name(); }

int SceneFlow::subscribeSceneLoaded(LoadedHandler handler) {
    loadedHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void SceneFlow::unsubscribeSceneLoaded(int id) {
    std::erase_if(loadedHandlers_, [id](const auto& h) { return h.first == id; });
}

void SceneFlow::loadNow(int buildIndex) {
    const Entry& entry = scenes_.at(static_cast<std::size_t>(buildIndex));
    world_.replaceActiveScene(buildIndex, entry.name, [&] { entry.builder(engine_); });
    // The round runs over the copy, so a handler removed during it is still called, and one added
    // first hears the next load.
    auto handlers = loadedHandlers_;  // a handler may subscribe or unsubscribe
    for (auto& [id, handler] : handlers) handler(world_.activeScene());
}

void SceneFlow::processPendingLoads() {
    if (pending_ && mayLoad(*pending_)) {
        const int index = *pending_;
        // Cleared before the load, so that a LoadScene called by the builder or a handler is kept
        // for the next pass.
        pending_.reset();
        loadNow(index);
    }
    // One background load completes per frame, in the order they were started.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        auto op = *it;
        // A load held back is passed over and does not block those behind it. Readiness is asked
        // last, only for a load that is otherwise due.
        if (!op->allowSceneActivation || time_.frameCount < op->readyFrame_ || !mayLoad(op->buildIndex_)) continue;
        async_.erase(it);
        loadNow(op->buildIndex_);
        // Set after the builder and handlers have run, so they still see the operation as not
        // done. The loop must then end, since the erase made its iterator invalid.
        op->done_ = true;
        break;
    }
}

}  // namespace lg
