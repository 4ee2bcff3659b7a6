/*
 * Runs the level map and the star record that decides which levels are open. The static calls work
 * on the session's MapState, so a result can be recorded with no map loaded; the level it unlocks
 * is then marked there until a map is enabled and shows it. On a loaded map, a selected level
 * passes through GoToLevel to a walk or a jump, and arrival hands over the level number, loads the
 * scene and notifies the listeners. Node states have to be refreshed from the stars before the
 * character is placed, because placing reads each node's lock.
 */
#include "map/LevelsMap.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "map/CharacterHop.h"
#include "map/MapCamera.h"
#include "map/WaypointsMover.h"

namespace lg {

// ---- the stars store ----

std::string KeyValueMapProgressManager::key(int level) { return keys::levelStars(level); }

int KeyValueMapProgressManager::LoadLevelStarsCount(int level) { return store_.GetInt(key(level), 0); }

void KeyValueMapProgressManager::SaveLevelStarsCount(int level, int starsCount) { store_.SetInt(key(level), starsCount); }

void KeyValueMapProgressManager::ClearLevelProgress(int level) { store_.DeleteKey(key(level)); }

IMapProgressManager& LevelsMap::progress(Engine& engine) {
    // Made on first use for the run's store; a new run (a new engine, as in tests) gets a new one.
    Store& store = engine.prefs();
    MapState& state = mapState();
    // A manager set through OverrideMapProgressManager has no bound store, so this test keeps it
    // whichever engine asks; only the default one is replaced when the store changes.
    if (!state.progressManager || (state.boundStore && state.boundStore != &store)) {
        state.progressManager = std::make_unique<KeyValueMapProgressManager>(store);
        state.boundStore = &store;
    }
    return *state.progressManager;
}

void LevelsMap::OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> manager) {
    mapState().progressManager = std::move(manager);
    mapState().boundStore = nullptr;
}

// ---- events ----

int MapEvent::subscribe(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    // Ids start at 1 and are not reused, so an old id cannot remove a later handler.
    return nextId_++;
}

void MapEvent::unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void MapEvent::raise(LevelsMap& sender, int number) {
    const auto handlers = handlers_;  // a handler may subscribe or unsubscribe
    for (const auto& [id, handler] : handlers) handler(sender, LevelReachedEventArgs{number});
}

// ---- the map's life ----

void LevelsMap::Awake() { _instance() = this; }

void LevelsMap::OnEnable() {
    if (!IsGenerated) return;
    // The order matters: locks first, then the character on the highest open level, then the
    // camera on the character. The opening comes last because it compares CharacterLevel with the
    // opened node.
    UpdateMapLevels();
    PlaceCharacterToLastUnlockedLevel();
    SetCameraToCharacter();
    showJustOpened();
}

void LevelsMap::showJustOpened() {
    // The level a win has just opened: its lock comes off before the player's eyes, and the
    // squirrel, standing there already, hops for joy.
    if (const int opened = std::exchange(mapState().justOpened, 0); opened > 0) {
        // The mark was zeroed as it was read, so the opening is shown at most once, and it is
        // spent even if this map has no such node.
        MapLevel* node = GetLevel(opened);
        if (node && !node->IsLocked) {
            node->OpenLock();
            if (CharacterLevel == node && WaypointsMover)
                if (auto* hop = WaypointsMover->gameObject().GetComponent<CharacterHop>()) hop->hopFor(MapLevel::kOpenDelay + MapLevel::kOpenSeconds, 2);
        }
    }
}

void LevelsMap::OnDestroy() {
    // Another map may have registered itself in Awake before this one is destroyed; its
    // registration must stay.
    if (_instance() == this) _instance() = nullptr;
}

void LevelsMap::remapReferences(const CloneMap& map) {
    WaypointsMover = map.remap(WaypointsMover);
    CharacterLevel = map.remap(CharacterLevel);
    MapCamera = map.remap(MapCamera);
    Note = map.remap(Note);
}

// ---- static operations ----

bool LevelsMap::IsLevelLocked(Engine& engine, int number) {
    // Level 1 has no level before it and is always open; level 5, for example, stays locked while
    // level 4 has 0 stars.
    if (number < 2) return false;
    return progress(engine).LoadLevelStarsCount(number - 1) == 0;
}

bool LevelsMap::record(Engine& engine, int number, int starsCount) {
    if (IsLevelLocked(engine, number)) {
        engine.log().info("Can't complete locked level " + std::to_string(number) + ".");
        return false;
    }
    if (starsCount < 1 || starsCount > 3) {
        engine.log().info("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
                          std::to_string(starsCount) + ".");
        return false;
    }
    // A worse result never lowers the stars.
    IMapProgressManager& stars = progress(engine);
    // Read before the save, since the save is what may open the next level. If level 4 goes from 0
    // to 2 stars, level 5 changes from locked to open and is marked; a replay with 1 star keeps
    // the 2 and marks nothing.
    const bool opensNext = IsLevelLocked(engine, number + 1);
    stars.SaveLevelStarsCount(number, std::max(stars.LoadLevelStarsCount(number), starsCount));
    if (opensNext && !IsLevelLocked(engine, number + 1)) mapState().justOpened = number + 1;
    return true;
}

void LevelsMap::CompleteLevel(Engine& engine, int number, int starsCount) {
    // A map that belongs to another engine is passed over. Then only the stars and the mark are
    // written, and no nodes are touched.
    if (_instance() && &_instance()->engine() == &engine) _instance()->CompleteLevelInternal(number, starsCount);
    else record(engine, number, starsCount);
}

void LevelsMap::GoToLevel(int number) {
    if (!_instance()) return;
    if (_instance()->TranslationType == lg::TranslationType::Walk) _instance()->WalkToLevelInternal(number);
    else _instance()->TeleportToLevelInternal(number, false);
}

void LevelsMap::OnLevelSelected(int number) {
    if (!_instance()) return;
    // A locked level raises no event, but without confirmation it still goes on to GoToLevel,
    // where openNode refuses it and logs why.
    if (!LevelSelected().empty() && !IsLevelLocked(_instance()->engine(), number)) LevelSelected().raise(*_instance(), number);
    // With confirmation on, selecting moves nothing; the move waits for a separate GoToLevel call.
    if (_instance()->IsConfirmationEnabled) return;
    GoToLevel(number);
}

void LevelsMap::ClearAllProgress() {
    if (_instance()) _instance()->ClearAllProgressInternal();
}

// ---- the loaded map ----

std::vector<MapLevel*> LevelsMap::GetMapLevels() const {
    // The whole scene is walked on every call, so nodes need no registration, but GetLevel costs a
    // full walk and sort too. The stable sort leaves nodes with equal numbers in scene order, and
    // GetLevel returns the first of them.
    std::vector<MapLevel*> nodes;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (auto* node = o.GetComponent<MapLevel>()) nodes.push_back(node);
        for (const auto& child : o.children()) collect(*child);
    };
    for (const auto& root : engine().activeScene().roots()) collect(*root);
    std::stable_sort(nodes.begin(), nodes.end(), [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
    return nodes;
}

MapLevel* LevelsMap::GetLevel(int number) const {
    for (MapLevel* node : GetMapLevels())
        if (node->Number == number) return node;
    return nullptr;
}

void LevelsMap::UpdateMapLevels() {
    IMapProgressManager& stars = progress(engine());
    for (MapLevel* node : GetMapLevels()) node->UpdateState(stars.LoadLevelStarsCount(node->Number), IsLevelLocked(engine(), node->Number));
}

void LevelsMap::putCharacterAt(MapLevel& node) {
    if (WaypointsMover && node.PathPivot) {
        const Vec3 at = node.PathPivot->position();
        const Vec3 was = WaypointsMover->gameObject().position();
        // The character keeps its own z, so its depth does not change with the node's pivot.
        WaypointsMover->gameObject().setPosition({at.x, at.y, was.z});
    }
    CharacterLevel = &node;
}

void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    // If no node is open this stays 0, openNode gives null and the character remains where it is.
    int last = 0;
    for (const MapLevel* node : GetMapLevels())
        if (!node->IsLocked) last = std::max(last, node->Number);
    if (MapLevel* node = openNode(last, "jump to")) putCharacterAt(*node);
}

void LevelsMap::SetCameraToCharacter() {
    if (!MapCamera || !WaypointsMover) return;
    const Vec3 at = WaypointsMover->gameObject().position();
    MapCamera->SetPosition({at.x, at.y});
}

MapLevel* LevelsMap::openNode(int number, const char* move) {
    // Null covers two cases: a locked node, which is logged, and a missing number, which is not.
    MapLevel* node = GetLevel(number);
    if (node && node->IsLocked) {
        engine().log().info("Can't " + std::string(move) + " locked level number " + std::to_string(number) + ".");
        return nullptr;
    }
    return node;
}

void LevelsMap::TeleportToLevelInternal(int number, bool isQuietly) {
    MapLevel* node = openNode(number, "jump to");
    if (!node) return;
    putCharacterAt(*node);
    if (!isQuietly) RaiseLevelReached(number);
}

void LevelsMap::WalkToLevelInternal(int number) {
    MapLevel* node = openNode(number, "go to");
    if (!node) return;
    // A walk needs a starting node, so nothing happens until the character has been placed on one.
    if (!WaypointsMover || !CharacterLevel) return;
    WaypointsMover->Move(CharacterLevel->PathPivot, node->PathPivot, [this, number, node] {
        // Listeners are told before CharacterLevel changes, so during the event it still names the
        // node the walk began from.
        RaiseLevelReached(number);
        CharacterLevel = node;
    });
}

void LevelsMap::RaiseLevelReached(int number) {
    MapLevel* node = GetLevel(number);
    if (node && !node->SceneName.empty()) {
        // The number is handed over before the scene is loaded, so it is already set when loading
        // begins.
        if (levelNumberSink()) levelNumberSink()(node->Number);
        if (sceneLoader()) sceneLoader()(engine(), node->SceneName);
        else engine().scenes().LoadScene(node->SceneName);
    }
    // Raised whether or not the node names a scene, and after the load has been requested.
    if (!LevelReached().empty()) LevelReached().raise(*this, number);
}

void LevelsMap::CompleteLevelInternal(int number, int starsCount) {
    // A refused result has changed no stars, so the nodes need no refresh.
    if (!record(engine(), number, starsCount)) return;
    UpdateMapLevels();
    showJustOpened();
}

void LevelsMap::ClearAllProgressInternal() {
    IMapProgressManager& stars = progress(engine());
    // Only levels with a node in the loaded scene are cleared; stars stored for other numbers
    // remain.
    for (const MapLevel* node : GetMapLevels()) stars.ClearLevelProgress(node->Number);
    UpdateMapLevels();
    PlaceCharacterToLastUnlockedLevel();
    SetCameraToCharacter();
}

void LevelsMap::SetStarsEnabled(bool enabled) {
    StarsEnabled = enabled;
    int count = 0;
    for (MapLevel* node : GetMapLevels()) {
        node->UpdateStars(count);
        count = (count + 1) % 4;
        if (node->StarsHoster) node->StarsHoster->SetActive(enabled);
        if (node->SolidStarsHoster) node->SolidStarsHoster->SetActive(enabled);
    }
}

void LevelsMap::SetStarsType(lg::StarsType type) {
    StarsType = type;
    for (MapLevel* node : GetMapLevels()) node->UpdateStarsType(type);
}

}  // namespace lg
