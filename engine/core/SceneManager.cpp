/*
 * Keeps the ordered scene list and queues load requests, which take effect only when
 * processPendingLoads runs. An immediate request sits in a single slot, while background ones wait
 * in a list until their frame has come and activation is allowed. Both end in loadNow, which has
 * the engine replace the active scene and then calls the subscribed handlers.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lg {

void SceneManager::add(std::string name, SceneBuilder builder) { scenes_.push_back({std::move(name), std::move(builder)}); }

std::optional<int> SceneManager::indexOf(const std::string& name) const {
    // With duplicate names the first one added wins.
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

bool SceneManager::validIndex(int buildIndex) const { return buildIndex >= 0 && buildIndex < count(); }

void SceneManager::LoadScene(const std::string& name) {
    if (auto index = indexOf(name)) return LoadScene(*index);
    engine_.log().error("Scene '" + name + "' is not in the scene list");
}

void SceneManager::LoadScene(int buildIndex) {
    if (!validIndex(buildIndex)) {
        engine_.log().error("Scene position " + std::to_string(buildIndex) + " is not in the scene list");
        return;
    }
    // A later request made before processing replaces this one.
    pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (auto index = indexOf(name)) return LoadSceneAsync(*index);
    engine_.log().error("Scene '" + name + "' is not in the scene list");
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!validIndex(buildIndex)) {
        engine_.log().error("Scene position " + std::to_string(buildIndex) + " is not in the scene list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->readyFrame_ = engine_.time().frameCount + 1;  // a background load takes at least one frame
    async_.push_back(op);
    return op;
}

std::string SceneManager::activeSceneName() const { return engine_.activeScene().name(); }

int SceneManager::subscribeSceneLoaded(LoadedHandler handler) {
    loadedHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void SceneManager::unsubscribeSceneLoaded(int id) {
    std::erase_if(loadedHandlers_, [id](const auto& h) { return h.first == id; });
}

void SceneManager::loadNow(int buildIndex) {
    const Entry& entry = scenes_.at(static_cast<std::size_t>(buildIndex));
    engine_.replaceActiveScene(buildIndex, entry.name, entry.builder);
    auto handlers = loadedHandlers_;  // a handler may subscribe or unsubscribe
    // Handlers run after the swap and get the new scene; one unsubscribed during this loop is
    // still called this time.
    for (auto& [id, handler] : handlers) handler(engine_.activeScene());
}

void SceneManager::processPendingLoads() {
    if (pending_) {
        const int index = *pending_;
        // Cleared first, so that a load requested by a builder or handler during loadNow is kept
        // for the next call.
        pending_.reset();
        loadNow(index);
    }
    // One background load completes per frame, in the order they were started.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        auto op = *it;
        if (!op->allowSceneActivation || engine_.time().frameCount < op->readyFrame_) continue;
        // Erased before loading because a handler may start another background load, and growing
        // the list could invalidate the iterator. An operation not yet allowed to activate is
        // skipped without blocking later ones.
        async_.erase(it);
        loadNow(op->buildIndex_);
        op->done_ = true;
        break;
    }
}

}  // namespace lg
