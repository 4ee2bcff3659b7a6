#pragma once
#include <memory>
#include <string>

namespace lg {

class Engine;
class Store;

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

// The level map's record of finished levels. These operations work without a map in the scene:
// the level end reports its stars from the game scene.
class LevelsMap {
public:
    static void CompleteLevel(Engine& engine, int number) { CompleteLevel(engine, number, 1); }
    static void CompleteLevel(Engine& engine, int number, int starsCount);
    static bool IsLevelLocked(Engine& engine, int number);
    static void OverrideMapProgressManager(std::unique_ptr<IMapProgressManager> manager);

private:
    static IMapProgressManager& progress(Engine& engine);
    static inline std::unique_ptr<IMapProgressManager> _mapProgressManager;
    static inline const Store* boundStore_ = nullptr;  // the store the default manager was made for
};

}  // namespace lg
