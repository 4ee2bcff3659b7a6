#include "map/LevelsMap.h"

#include <cstdio>

#include "engine/runtime/Engine.h"
#include "engine/io/Log.h"
#include "engine/store/Store.h"

namespace lg {

std::string KeyValueMapProgressManager::key(int level) {
    char text[48];
    std::snprintf(text, sizeof text, "Level.%03d.StarsCount", level);
    return text;
}

int KeyValueMapProgressManager::LoadLevelStarsCount(int level) { return store_.GetInt(key(level), 0); }

void KeyValueMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    store_.SetInt(key(level), starsCount);
}

void KeyValueMapProgressManager::ClearLevelProgress(int level) { store_.DeleteKey(key(level)); }

IMapProgressManager& LevelsMap::progress(Engine& engine) {
    // Made on first use for the run's store; a new run (a new engine, as in tests) gets a new one.
    Store& store = engine.prefs();
    if (!_mapProgressManager || (boundStore_ && boundStore_ != &store)) {
        _mapProgressManager = std::make_unique<KeyValueMapProgressManager>(store);
        boundStore_ = &store;
    }
    return *_mapProgressManager;
}

void LevelsMap::OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> manager) {
    _mapProgressManager = std::move(manager);
    boundStore_ = nullptr;
}

bool LevelsMap::IsLevelLocked(Engine& engine, int number) {
    if (number < 2) return false;
    return progress(engine).LoadLevelStarsCount(number - 1) == 0;
}

void LevelsMap::CompleteLevel(Engine& engine, int number, int starsCount) {
    if (IsLevelLocked(engine, number)) {
        engine.log().info("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        engine.log().info("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
                          std::to_string(starsCount) + ".");
        return;
    }
    IMapProgressManager& store = progress(engine);
    store.SaveLevelStarsCount(number, std::max(store.LoadLevelStarsCount(number), starsCount));
}

}  // namespace lg
