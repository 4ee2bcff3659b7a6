#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

enum class StarsType {
    Separated = 0,
    Solid = 1
};
enum class TranslationType {
    Teleportation = 0,
    Walk = 1
};

// One level node of the map: its number, whether it is locked (with its lock icon), the stars
// earned (as separate stars or as one picture per count) and the point of the path the character
// stands on for it. It grows a little under a hovering finger, shrinks while pressed, and a tap
// on it selects its level; a tap on a locked one shakes its lock and the map says which level
// opens it.
class MapLevel : public Behaviour {
public:
    LG_COMPONENT(MapLevel)
    Vec3 _originalScale{1, 1, 1};
    bool _isScaled = false;
    float OverScale = 1.05f;
    float ClickScale = 0.95f;
    int Number = 0;
    bool IsLocked = false;
    GameObject* Lock = nullptr;
    GameObject* PathPivot = nullptr;
    std::string SceneName = "Game";
    int StarsCount = 0;
    GameObject* StarsHoster = nullptr;
    GameObject* Star1 = nullptr;
    GameObject* Star2 = nullptr;
    GameObject* Star3 = nullptr;
    GameObject* SolidStarsHoster = nullptr;
    GameObject* SolidStars0 = nullptr;
    GameObject* SolidStars1 = nullptr;
    GameObject* SolidStars2 = nullptr;
    GameObject* SolidStars3 = nullptr;

    void remapReferences(const CloneMap& map) override;
    void Awake() override;
    void OnDisable() override;
    void OnMouseEnter() override;
    void OnMouseDown() override;
    void OnMouseExit() override;
    void OnMouseUpAsButton() override;
    void Update() override;

    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType type);
    void Scale(float factor);
    void ResetScale();

    // The answer to a touch while locked: the lock shakes for a moment.
    static constexpr double kShakeSeconds = 0.4;
    void ShakeLock();
    [[nodiscard]] bool lockShaking() const { return shake_ >= 0; }
    // The level has just been opened: a copy of its lock pops off once the map has faded in.
    static constexpr double kOpenDelay = 0.5;
    static constexpr double kOpenSeconds = 0.5;
    void OpenLock();
    [[nodiscard]] GameObject* openingLock() const { return opening_ >= 0 ? openingLock_ : nullptr; }

private:
    double shake_ = -1;  // seconds into the lock's shake, below 0 when still
    Vec3 lockRest_;
    void stepOpening(double dt);
    double opening_ = -1;  // seconds since OpenLock (the delay first), below 0 when none
    GameObject* openingLock_ = nullptr;
};

// A node's level number: its name with every "Level" removed, read as a number (0 if it is not one).
[[nodiscard]] int levelNumberFromName(const std::string& name);

// The number label of a node: the node's name without "Level", read as a number (Level007 shows
// 7). It sits on a label whose grandparent is the node.
class MapLevelNumber : public Behaviour {
public:
    LG_COMPONENT(MapLevelNumber)
    void Start() override;
};

}  // namespace lg
