/*
 * Runs one level node of the map: its reaction to the pointer, its stars and lock, and two short
 * animations on the lock. Pointer events scale the node and, on a tap, pass its number to
 * LevelsMap, unless the map camera says the touch was a drag. ShakeLock and OpenLock only start a
 * clock; Update moves both clocks on and draws each frame from the elapsed time, a negative clock
 * meaning that nothing runs.
 */
#include "map/MapLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "formats/Text.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "map/MapNote.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"

namespace lg {

namespace {
constexpr int kOverCharacter = 11;
// Accepts null, so a node may lack any of its lock or star objects.
void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// One pass, with no second look at what the removal joins: "Level007" leaves "007" and gives 7,
// but "LevLevelel5" leaves "Level5", which is no number, and gives 0.
int levelNumberFromName(const std::string& name) {
    std::string rest;
    for (std::size_t at = 0; at < name.size();) {
        if (name.compare(at, 5, "Level") == 0) {
            at += 5;
            continue;
        }
        rest += name[at++];
    }
    int n = 0;
    return parseInt(rest, n) ? n : 0;
}

void MapLevel::remapReferences(const CloneMap& map) {
    // Lists every GameObject pointer of the class, the private one included; a new one has to be
    // added here.
    for (GameObject** o : {&Lock, &PathPivot, &openingLock_, &StarsHoster, &Star1, &Star2, &Star3, &SolidStarsHoster, &SolidStars0,
                           &SolidStars1, &SolidStars2, &SolidStars3})
        *o = map.remap(*o);
}

void MapLevel::Awake() { _originalScale = gameObject().localScale; }

// Update cannot finish a shake on a disabled node, so the lock is put back at its resting place
// and full opacity here.
void MapLevel::OnDisable() {
    ResetScale();
    if (shake_ >= 0 && Lock) {
        Lock->localPosition = lockRest_;
        if (auto* r = Lock->GetComponent<SpriteRenderer>()) r->color.a = 1;
    }
    shake_ = -1;
}

void MapLevel::OnMouseEnter() {
    if (LevelsMap::GetIsClickEnabled()) Scale(OverScale);
}

void MapLevel::OnMouseDown() {
    if (LevelsMap::GetIsClickEnabled()) Scale(ClickScale);
}

void MapLevel::OnMouseExit() { ResetScale(); }

void MapLevel::OnMouseUpAsButton() {
    if (!LevelsMap::GetIsClickEnabled()) return;
    // Comes before the drag check, so the node returns to its size whether or not the level gets
    // chosen.
    ResetScale();
    // A finger that dragged the map across the node was moving the map, not choosing the level.
    const LevelsMap* map = LevelsMap::_instance();
    if (map && map->MapCamera && map->MapCamera->dragged()) return;
    // Taken before the call, so the answer below fits the state the player tapped, whatever the
    // selection changes.
    const bool locked = IsLocked;
    LevelsMap::OnLevelSelected(Number);
    if (!locked) return;
    // The refusal in the log is for us; the player is shown why.
    ShakeLock();
    if (map && map->Note) map->Note->say("Win level " + std::to_string(Number - 1) + " first");
}

void MapLevel::ShakeLock() {
    if (!Lock) return;
    // The resting place is noted only when the lock is still. A second tap in mid-swing would
    // otherwise record a displaced position, and the lock would end up there.
    if (shake_ < 0) lockRest_ = Lock->localPosition;
    shake_ = 0;
}

void MapLevel::OpenLock() {
    const auto* lockPicture = Lock ? Lock->GetComponent<SpriteRenderer>() : nullptr;
    if (!lockPicture) return;
    // Its own object: the lock itself shows exactly while the level is locked.
    if (!openingLock_) {
        openingLock_ = &engine().CreateObject("OpeningLock", &gameObject());
        auto& r = openingLock_->AddComponent<SpriteRenderer>();
        r.sprite = lockPicture->sprite;
        r.sortingOrder = kOverCharacter;  // the squirrel stands beside the lock: it comes off in front
    }
    openingLock_->localPosition = Lock->localPosition;
    openingLock_->localScale = Lock->localScale;
    openingLock_->SetActive(true);
    opening_ = 0;
    // Draws the first frame at once: a copy used before was left almost transparent, and this
    // makes it opaque again.
    stepOpening(0);
}

void MapLevel::stepOpening(double dt) {
    if (opening_ < 0 || !openingLock_ || !Lock) return;
    opening_ += dt;
    // Stays 0 during the delay, then runs to 1. At 0.75 s it is 0.5: the copy is 1.4 times the
    // lock's size, 0.15 higher and at opacity 0.75.
    const double u = std::clamp((opening_ - kOpenDelay) / kOpenSeconds, 0.0, 1.0);
    if (opening_ >= kOpenDelay + kOpenSeconds) {
        openingLock_->SetActive(false);
        opening_ = -1;
        return;
    }
    // It swells, lifts a little and fades; with less motion it only fades.
    const bool still = reducedMotion(engine().prefs(), engine().application().systemReducesMotion());
    const float grow = still ? 1.f : 1 + 0.8f * static_cast<float>(u);
    const Vec3 s = Lock->localScale;
    openingLock_->localScale = {s.x * grow, s.y * grow, s.z};
    openingLock_->localPosition = {Lock->localPosition.x, Lock->localPosition.y + (still ? 0.f : 0.3f * static_cast<float>(u)),
                                   Lock->localPosition.z};
    if (auto* r = openingLock_->GetComponent<SpriteRenderer>()) r->color.a = static_cast<float>(1 - u * u);
}

void MapLevel::Update() {
    // Must stand before the return below, since the opening runs while the lock is not shaking.
    stepOpening(engine().time().deltaTime);
    if (shake_ < 0 || !Lock) return;
    shake_ += engine().time().deltaTime;
    auto* lockPicture = Lock->GetComponent<SpriteRenderer>();
    if (shake_ >= kShakeSeconds) {
        Lock->localPosition = lockRest_;
        if (lockPicture) lockPicture->color.a = 1;
        shake_ = -1;
        return;
    }
    const double k = shake_ / kShakeSeconds;
    if (reducedMotion(engine().prefs(), engine().application().systemReducesMotion())) {
        // Less motion: the lock stays put and dims twice.
        if (lockPicture) lockPicture->color.a = 1 - 0.7f * static_cast<float>(std::fabs(std::sin(k * 2 * 3.14159265358979)));
        return;
    }
    // Four swings side to side, dying away.
    const float dx = 0.09f * static_cast<float>((1 - k) * std::sin(k * 8 * 3.14159265358979));
    Lock->localPosition = {lockRest_.x + dx, lockRest_.y, lockRest_.z};
}

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    UpdateStars(starsCount);
    IsLocked = isLocked;
    show(Lock, isLocked);
    // A locked node is dimmed under its lock.
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->color = isLocked ? Color{0.8f, 0.82f, 0.78f, 1} : Color::white();
}

// Separate stars add up, solid pictures exclude each other: 2 shows Star1, Star2 and SolidStars2.
// Both sets are kept current; UpdateStarsType decides which holder is visible.
void MapLevel::UpdateStars(int s) {
    show(Star1, s > 0);
    show(Star2, s > 1);
    show(Star3, s > 2);
    show(SolidStars0, s == 0);
    show(SolidStars1, s == 1);
    show(SolidStars2, s == 2);
    show(SolidStars3, s == 3);
}

void MapLevel::UpdateStarsType(StarsType type) {
    show(StarsHoster, type == StarsType::Separated);
    show(SolidStarsHoster, type == StarsType::Solid);
}

void MapLevel::Scale(float factor) {
    // Works from the size noted in Awake, not the present one, so hovering and then pressing does
    // not multiply the factors.
    gameObject().localScale = _originalScale * factor;
    _isScaled = true;
}

void MapLevel::ResetScale() {
    if (!_isScaled) return;
    gameObject().localScale = _originalScale;
    _isScaled = false;
}

void MapLevelNumber::Start() {
    const GameObject* parent = gameObject().parent();
    const GameObject* node = parent ? parent->parent() : nullptr;
    if (!node) return;
    if (auto* label = gameObject().GetComponent<Label>()) label->text = std::to_string(levelNumberFromName(node->name));
}

}  // namespace lg
