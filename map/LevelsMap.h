#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SessionContext.h"
#include "map/MapLevel.h"

namespace lg {

class Engine;
class MapCamera;
class MapNote;
class Store;
class WaypointsMover;

// Where the stars of each level are kept.
class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    virtual int LoadLevelStarsCount(int level) = 0;
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    virtual void ClearLevelProgress(int level) = 0;
};

// Stars in the persistent store under "Level.007.StarsCount".
class KeyValueMapProgressManager : public IMapProgressManager {
public:
    explicit KeyValueMapProgressManager(Store& store) : store_(store) {}
    int LoadLevelStarsCount(int level) override;
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;
    // "Level.007.StarsCount": the level's number with at least three digits.
    static std::string key(int level);

private:
    Store& store_;
};

struct LevelReachedEventArgs {
    int Number = 0;
};

class LevelsMap;

// Handlers of a map event, each told the map and the level.
class MapEvent {
public:
    using Handler = std::function<void(LevelsMap&, const LevelReachedEventArgs&)>;
    int subscribe(Handler handler);
    void unsubscribe(int id);
    [[nodiscard]] bool empty() const { return handlers_.empty(); }
    void raise(LevelsMap& sender, int number);

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

// What the map keeps for a whole game (LevelsMap's static fields reach it through accessors of
// the same names): the loaded map, its two events, the hand-over to the game, the stars store.
struct MapState {
    LevelsMap* map = nullptr;  // LevelsMap._instance
    MapEvent LevelSelected;
    MapEvent LevelReached;
    std::function<void(int)> levelNumberSink;
    std::function<void(Engine&, const std::string&)> sceneLoader;
    std::unique_ptr<IMapProgressManager> progressManager;
    const Store* boundStore = nullptr;  // the store the default manager was made for
    int justOpened = 0;                 // a level the last completion unlocked, whose lock the map has still to open
};

[[nodiscard]] inline MapState& mapState() { return SessionContext::current().get<MapState>(); }

// The level map: its nodes, the character who walks between them and the camera. A level is
// unlocked once the level before it has a star; the character stands on the highest unlocked
// level; touching an unlocked level walks (or jumps) there and starts it. The stars are kept in
// the stars store, and the level end reports to it through CompleteLevel, map or no map.
class LevelsMap : public Behaviour {
public:
    LG_COMPONENT(LevelsMap)

    [[nodiscard]] static LevelsMap*& _instance() { return mapState().map; }
    [[nodiscard]] static MapEvent& LevelSelected() { return mapState().LevelSelected; }  // an unlocked level was touched
    [[nodiscard]] static MapEvent& LevelReached() { return mapState().LevelReached; }    // the character arrived at a level
    // How the map hands the chosen level's number to the game (GameController.levelNumber), set
    // where the game is put together: the map knows nothing of the board.
    [[nodiscard]] static std::function<void(int)>& levelNumberSink() { return mapState().levelNumberSink; }
    // How the chosen level's scene is loaded; at once when not set.
    [[nodiscard]] static std::function<void(Engine&, const std::string&)>& sceneLoader() { return mapState().sceneLoader; }

    bool IsGenerated = true;
    int Count = 10;
    lg::WaypointsMover* WaypointsMover = nullptr;  // the character
    MapLevel* CharacterLevel = nullptr;
    lg::TranslationType TranslationType = lg::TranslationType::Walk;
    bool StarsEnabled = true;
    lg::StarsType StarsType = lg::StarsType::Separated;
    lg::MapCamera* MapCamera = nullptr;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = false;
    MapNote* Note = nullptr;  // a line over the map that says why a touch did nothing

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void remapReferences(const CloneMap& map) override;

    // ---- callable from any scene; those that need the map use the loaded one ----
    static void CompleteLevel(Engine& engine, int number) { CompleteLevel(engine, number, 1); }
    static void CompleteLevel(Engine& engine, int number, int starsCount);
    static bool IsLevelLocked(Engine& engine, int number);
    static void GoToLevel(int number);
    static void OnLevelSelected(int number);
    static void ClearAllProgress();
    static void OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> manager);
    static bool IsStarsEnabled() { return _instance() && _instance()->StarsEnabled; }
    static bool GetIsClickEnabled() { return _instance() && _instance()->IsClickEnabled; }
    static bool GetIsConfirmationEnabled() { return _instance() && _instance()->IsConfirmationEnabled; }

    // ---- the loaded map ----
    [[nodiscard]] std::vector<MapLevel*> GetMapLevels() const;  // by Number, ascending
    [[nodiscard]] MapLevel* GetLevel(int number) const;
    void UpdateMapLevels();
    void PlaceCharacterToLastUnlockedLevel();
    void SetCameraToCharacter();
    void TeleportToLevelInternal(int number, bool isQuietly);
    void WalkToLevelInternal(int number);
    void RaiseLevelReached(int number);
    void CompleteLevelInternal(int number, int starsCount);
    void ClearAllProgressInternal();
    void SetStarsEnabled(bool enabled);
    void SetStarsType(lg::StarsType type);

private:
    static IMapProgressManager& progress(Engine& engine);
    // Stores the stars of a finished level, or refuses them with the log's reason.
    static bool record(Engine& engine, int number, int starsCount);
    void putCharacterAt(MapLevel& node);
    // Opens, with its moment, the lock of the level the last completion unlocked.
    void showJustOpened();
    // The node of that number when it is open; a locked one is refused with "Can't <move> locked
    // level number N." in the log.
    MapLevel* openNode(int number, const char* move);
};

}  // namespace lg
